#!/usr/bin/env node
// Serves the browser build's folder over HTTP: the page, its .js, .wasm and data, the manifest,
// the icons and the service worker, with the right content types and nothing outside the folder.
// Where the build wrote a compressed copy beside a file (FILE.br, FILE.gz) and the browser takes
// that encoding, the copy is sent with Content-Encoding; every answer for such a file says
// Vary: Accept-Encoding, so a cache between keeps the two apart.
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

// The encodings a copy may be in, the better first: brotli is about a fifth smaller than gzip.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

// The q-value an Accept-Encoding header gives each coding ("*" for any not named); codings
// with q=0 are refused. An absent header takes none of them.
function acceptedCodings(header) {
  const q = new Map();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (!name) continue;
    let value = 1;
    for (const p of params) {
      const m = /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p);
      if (m) value = Number(m[1]);
    }
    q.set(name, Number.isFinite(value) ? value : 0);
  }
  return (coding) => (q.has(coding) ? q.get(coding) : q.get("*") || 0) > 0;
}

// The copy of file to send for this Accept-Encoding: {coding, file, size}; the file itself
// (coding null) when the browser takes no encoding a copy is in. A copy older than its file is
// left from an earlier build and never sent. `varies`: the file has copies at all.
function pickEncoding(file, st, acceptEncoding) {
  const accepts = acceptedCodings(acceptEncoding);
  let varies = false;
  for (const [coding, ext] of ENCODINGS) {
    let cst;
    try {
      cst = fs.statSync(file + ext);
    } catch (e) {
      continue;
    }
    if (!cst.isFile() || cst.mtimeMs < st.mtimeMs) continue;
    varies = true;
    if (accepts(coding)) return { coding, file: file + ext, size: cst.size, varies };
  }
  return { coding: null, file, size: st.size, varies };
}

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
      const sent = pickEncoding(file, st, req.headers["accept-encoding"]);
      const headers = {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": sent.size,
        // The service worker decides what is kept; the browser's own cache always asks again.
        ...(options.caching ? options.caching(name, st) : { "Cache-Control": "no-cache" }),
      };
      if (sent.coding) headers["Content-Encoding"] = sent.coding;
      if (sent.varies) headers["Vary"] = "Accept-Encoding";
      res.writeHead(200, headers);
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(sent.file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve, acceptedCodings };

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
