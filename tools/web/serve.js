#!/usr/bin/env node
// Serves the browser build's folder over HTTP: the page, its .js, .wasm and data, the manifest,
// the icons and the service worker, with the right content types and nothing outside the folder.
//
//     node tests/web/serve.js DIR [--host 127.0.0.1] [--port 8080]
//
// Prints "serving DIR at http://HOST:PORT/" once it listens. Used by the browser tests (on
// 127.0.0.1 only) and by `scripts/play.sh --web` (and --lan).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// A server for root on host:port (port 0: any free one); resolves to the listening server.
// The browser tests give options to play a host's part:
//   caching(name, stat)      the caching headers to send for that file (instead of no-cache)
//   intercept(req, res, name) answers a request itself (a failure) and returns true, or false
function serve(root, host, port, options = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    if (options.intercept && options.intercept(req, res, name)) return;
    const file = path.resolve(root, "." + name);
    // Only the folder's own files: no "..", no links out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile() || (req.method !== "GET" && req.method !== "HEAD")) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        // The service worker decides what is kept; the browser's own cache always asks again.
        ...(options.caching ? options.caching(name, st) : { "Cache-Control": "no-cache" }),
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  let dir = null, host = "127.0.0.1", port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--host") host = args[++i];
    else if (args[i] === "--port") port = Number(args[++i]);
    else dir = args[i];
  }
  if (!dir || !fs.existsSync(path.join(dir, "index.html")) || !Number.isInteger(port)) {
    console.error("usage: serve.js DIR [--host HOST] [--port PORT] (DIR holds index.html)");
    process.exit(2);
  }
  serve(dir, host, port).then((server) => {
    const a = server.address();
    console.log(`serving ${path.resolve(dir)} at http://${a.address}:${a.port}/`);
  }, (err) => {
    console.error(`cannot serve on ${host}:${port}: ${err.message}`);
    process.exit(1);
  });
}
