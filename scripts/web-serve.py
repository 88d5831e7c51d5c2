#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 the way a host should: each file's gzip copy (FILE.gz,
made by the build) with Content-Encoding: gzip to a browser that accepts it, game.wasm as
application/wasm (so it compiles while it streams), and nothing outside the page's folder.

Usage: web-serve.py PAGE_DIR PORT"""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if ext not in TYPES or not os.path.isfile(path):
            return super().send_head()
        serve = packed if accepts and os.path.isfile(packed) else path
        try:
            f = open(serve, "rb")
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        if serve == packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: PageHandler(*a, directory=page, **k)  # noqa: E731
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
