#!/usr/bin/env python3
"""make serve-web: serves the browser build in build-web/ over HTTP/1.1 (connections kept
open), on this machine only (127.0.0.1) unless told otherwise: `HOST=0.0.0.0 make serve-web`
lets a phone on the same network (http://THIS-MACHINE:PORT) open it.

Only the app's own files are served: those listed in DIR/served.txt (scripts/web/finish.py
writes it). Everything else in the folder (the build tree, CMake's cache, logs) and every
folder listing answers 404. Files are sent pre-compressed (.br or .gz beside them) when the
browser accepts that, with the types browsers insist on (application/wasm for the streaming
compile). Every answer says "no-cache": the service worker keeps the offline copy, the server
always tells the truth.

    scripts/web/serve.py [--port 8080] [--bind 127.0.0.1] [--quiet] [DIR]
"""
import argparse
import email.utils
import http.server
import os
import posixpath
import socket
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
}


class Files:
    """The served list, read again whenever a new build rewrites it."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.list_path = os.path.join(self.root, "served.txt")
        self.mtime = None
        self.names = set()
        self.lock = threading.Lock()

    def allowed(self, name):
        with self.lock:
            try:
                mtime = os.stat(self.list_path).st_mtime
            except OSError:
                return False
            if mtime != self.mtime:
                with open(self.list_path, encoding="utf-8") as f:
                    self.names = {line.strip() for line in f if line.strip()}
                self.mtime = mtime
            return name in self.names


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive: every answer carries its length
    server_version = "tessaro-serve-web"
    sys_version = ""

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def not_found(self):
        self.send_error(404, "Not found")

    def answer(self, body):
        files = self.server.files
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = posixpath.normpath(path).lstrip("/")
        if path.endswith("/") or name in ("", "."):
            name = posixpath.join(name, "index.html") if name not in ("", ".") else "index.html"
        if name.startswith("..") or not files.allowed(name):
            return self.not_found()
        full = os.path.join(files.root, *name.split("/"))
        ext = os.path.splitext(name)[1]
        accepted = self.headers.get("Accept-Encoding", "")
        chosen, encoding = full, None
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(full + suffix):
                chosen, encoding = full + suffix, enc
                break
        try:
            f = open(chosen, "rb")
        except OSError:
            return self.not_found()
        with f:
            st = os.fstat(f.fileno())
            # the service worker's copy on the first visit revalidates instead of downloading again
            since = self.headers.get("If-Modified-Since")
            if since:
                try:
                    if int(st.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                        self.send_response(304)
                        self.send_header("Vary", "Accept-Encoding")
                        self.common_headers()
                        self.end_headers()
                        return
                except (TypeError, ValueError, OverflowError):
                    pass
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
            self.send_header("Vary", "Accept-Encoding")
            self.common_headers()
            self.end_headers()
            if body:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    self.wfile.write(chunk)

    def common_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description="Serve the browser build of Tessaro.")
    ap.add_argument("dir", nargs="?", default="build-web")
    ap.add_argument("--port", type=int, default=int(os.environ.get("PORT", "8080")))
    ap.add_argument("--bind", default=os.environ.get("HOST", "127.0.0.1"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "served.txt")):
        sys.exit(f"serve-web: {args.dir}/served.txt is missing; run `make web` first")
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    server.daemon_threads = True
    server.files = Files(args.dir)
    server.quiet = args.quiet
    if args.bind in ("127.0.0.1", "localhost", "::1"):
        print(f"serve-web: http://localhost:{args.port}/ (this machine only; "
              f"HOST=0.0.0.0 make serve-web for a phone on the same network)", flush=True)
    else:
        print(f"serve-web: http://localhost:{args.port}/ (this machine), "
              f"http://{socket.gethostname()}:{args.port}/ (a phone on the same network)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
