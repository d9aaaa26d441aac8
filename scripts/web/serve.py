#!/usr/bin/env python3
"""make serve-web: serves build-web/ over HTTP on every interface, so that a desktop browser
(http://localhost:PORT) or a phone on the same network (http://THIS-MACHINE:PORT) can open
it. Files are sent pre-compressed (.br or .gz beside them) when the browser accepts that, with
the types browsers insist on (application/wasm for the streaming compile). Every answer says
"no-cache": the service worker keeps the offline copy, the server always tells the truth.

    scripts/web/serve.py [--port 8080] [--bind 0.0.0.0] [DIR]
"""
import argparse
import email.utils
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        accepted = self.headers.get("Accept-Encoding", "")
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + suffix) and ext in TYPES:
                try:
                    f = open(path + suffix, "rb")
                except OSError:
                    break
                st = os.fstat(f.fileno())
                size = st.st_size
                # the service worker's copy on the first visit revalidates instead of downloading again
                since = self.headers.get("If-Modified-Since")
                if since:
                    try:
                        if int(st.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                            f.close()
                            self.send_response(304)
                            self.send_header("Vary", "Accept-Encoding")
                            self.end_headers()
                            return None
                    except (TypeError, ValueError, OverflowError):
                        pass
                self.send_response(200)
                self.send_header("Content-Type", TYPES[ext])
                self.send_header("Content-Encoding", enc)
                self.send_header("Content-Length", str(size))
                self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description="Serve the browser build of Tessaro.")
    ap.add_argument("dir", nargs="?", default="build-web")
    ap.add_argument("--port", type=int, default=int(os.environ.get("PORT", "8080")))
    ap.add_argument("--bind", default=os.environ.get("BIND", "0.0.0.0"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve-web: {args.dir}/index.html is missing; run `make web` first")
    handler = functools.partial(Handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    server.quiet = args.quiet
    host = socket.gethostname()
    print(f"serve-web: http://localhost:{args.port}/ (this machine), "
          f"http://{host}:{args.port}/ (a phone on the same network)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
