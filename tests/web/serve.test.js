// The site's server (tools/web/serve.js) on a small folder of its own: which copy of a file it
// sends for each Accept-Encoding, with which headers, and that what arrives unpacks to the file.
//
//     node --test tests/web/serve.test.js
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const zlib = require("zlib");
const { serve } = require("../../tools/web/serve.js");

let dir, server;
const script = Buffer.from("var game = 'Equipoise';\n".repeat(400));
const data = Buffer.from("0123456789abcdef".repeat(256));

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "eq-serve-"));
  const write = (name, bytes) => fs.writeFileSync(path.join(dir, name), bytes);
  write("index.html", "<!doctype html><title>x</title>");
  write("game.js", script);
  write("game.js.gz", zlib.gzipSync(script));
  write("game.js.br", zlib.brotliCompressSync(script));
  write("icon.png", Buffer.from([0x89, 0x50, 0x4e, 0x47]));  // no copies
  // A copy left from an earlier build: older than its file, never to be sent.
  write("game.data.gz", zlib.gzipSync(Buffer.from("the last build's data")));
  const old = new Date(Date.now() - 60000);
  fs.utimesSync(path.join(dir, "game.data.gz"), old, old);
  write("game.data", data);
  server = await serve(dir, "127.0.0.1", 0);
});

after(() => {
  server.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

function get(name, acceptEncoding, method = "GET") {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    const req = http.request({ host: "127.0.0.1", port: server.address().port, path: "/" + name,
                               method, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

function unpack(res) {
  const coding = res.headers["content-encoding"];
  if (coding === "br") return zlib.brotliDecompressSync(res.body);
  if (coding === "gzip") return zlib.gunzipSync(res.body);
  return res.body;
}

test("the copy sent follows Accept-Encoding and unpacks to the file", async () => {
  // [Accept-Encoding, the coding expected]; undefined sends no header at all.
  const cases = [
    ["gzip, deflate, br, zstd", "br"],  // what Chromium sends
    ["gzip, deflate", "gzip"],
    ["br;q=0, gzip", "gzip"],
    ["br;q=0, gzip;q=0", undefined],
    ["identity", undefined],
    ["", undefined],
    [undefined, undefined],
    ["*", "br"],
    ["*;q=0.5, br;q=0", "gzip"],
    ["GZIP;Q=0.8", "gzip"],
  ];
  for (const [accept, coding] of cases) {
    const res = await get("game.js", accept);
    const what = `Accept-Encoding: ${accept}`;
    assert.equal(res.status, 200, what);
    assert.equal(res.headers["content-encoding"], coding, what);
    assert.equal(res.headers["content-type"], "text/javascript; charset=utf-8", what);
    assert.equal(res.headers.vary, "Accept-Encoding", what);
    assert.equal(Number(res.headers["content-length"]), res.body.length, what);
    assert.deepEqual(unpack(res), script, what);
  }
});

test("a file without copies, or with a stale one, goes as it is", async () => {
  const png = await get("icon.png", "gzip, br");
  assert.equal(png.headers["content-encoding"], undefined);
  assert.equal(png.headers.vary, undefined, "nothing varies for a file without copies");
  assert.equal(png.headers["content-type"], "image/png");
  const stale = await get("game.data", "gzip");
  assert.equal(stale.headers["content-encoding"], undefined);
  assert.deepEqual(stale.body, data, "not the last build's copy");
});

test("HEAD tells the length of the copy a GET would send, with no body", async () => {
  const res = await get("game.js", "br", "HEAD");
  assert.equal(res.headers["content-encoding"], "br");
  assert.equal(Number(res.headers["content-length"]), zlib.brotliCompressSync(script).length);
  assert.equal(res.body.length, 0);
});
