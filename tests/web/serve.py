"""Serves one folder on 127.0.0.1 at a free port and prints "port N" once
listening; a second folder, when given, is served under /replays/. The browser
tests start it as a child and stop it by its PID."""

import functools
import http.server
import os
import posixpath
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    replays = None  # the folder served under /replays/

    def translate_path(self, path):
        parts = urllib.parse.urlsplit(path).path.split("/")
        if self.replays and len(parts) == 3 and parts[1] == "replays":
            name = posixpath.basename(urllib.parse.unquote(parts[2]))
            if name not in ("", ".", ".."):
                return os.path.join(self.replays, name)
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    root = sys.argv[1]
    Handler.replays = sys.argv[2] if len(sys.argv) > 2 else None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
    print(f"port {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
