"""A loopback HTTP fixture for scenario scripts (127.0.0.1 only, an ephemeral port).

    with FixtureServer(assets_dir) as server:
        server.url            # http://127.0.0.1:PORT
        server.take_hits()    # the paths asked since the last call

What it serves:
    /bundles/sample.zip    the sample bundle that ships in assets/Bundles
    /bundles/props.zip     a small bundle with a prefab (Bundles/Props/Crate)
    /bundles/signs.zip     a small bundle with a picture (Bundles/Signs/Sign)
    /bundles/dotdot.zip    a bundle with an entry named "../escape.json"
    /bundles/corrupt.zip   bytes that are no zip archive
    /pictures/NAME.png     the game's own picture assets/Textures/UI/NAME.png
    /slow/PATH             PATH after a pause of SLOW_SECONDS
    /big.zip               64 MiB and one byte of zeros, without a length (over every cap)
    anything else          404
"""

import http.server
import io
import json
import os
import threading
import time
import zipfile

SLOW_SECONDS = 1.5
BIG_BYTES = (64 << 20) + 1
DATE = (2026, 1, 1, 0, 0, 0)


def make_zip(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            z.writestr(info, data)
    return out.getvalue()


def crate_prefab():
    return json.dumps({"name": "Crate", "components": [
        {"type": "Transform"},
        {"type": "MeshRenderer", "shape": "Box", "color": "#C8843AFF", "size": [1, 1, 1]}]}).encode()


class FixtureServer:
    def __init__(self, assets_dir):
        with open(os.path.join(assets_dir, "Bundles", "Sample.zip"), "rb") as f:
            sample = f.read()
        with open(os.path.join(assets_dir, "Textures", "UI", "IconGift.png"), "rb") as f:
            sign = f.read()
        self.routes = {
            "/bundles/sample.zip": sample,
            "/bundles/props.zip": make_zip([("Bundles/Props/Crate.json", crate_prefab())]),
            "/bundles/signs.zip": make_zip([("Bundles/Signs/Sign.png", sign)]),
            "/bundles/dotdot.zip": make_zip([("Bundles/Fine/Crate.json", crate_prefab()),
                                             ("../escape.json", b"{}")]),
            "/bundles/corrupt.zip": b"PK\x03\x04" + b"\x00" * 60,
        }
        self.pictures = os.path.join(assets_dir, "Textures", "UI")
        self.hits = []
        self.lock = threading.Lock()
        fixture = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.0"

            def log_message(self, *args):
                pass

            def do_GET(self):
                fixture.record(self.path)
                path = self.path
                if path.startswith("/slow/"):
                    time.sleep(SLOW_SECONDS)
                    path = path[len("/slow"):]
                if path == "/big.zip":
                    self.send_response(200)
                    self.send_header("Content-Type", "application/zip")
                    self.end_headers()
                    chunk = b"\x00" * (1 << 20)
                    left = BIG_BYTES
                    try:
                        while left > 0:
                            self.wfile.write(chunk[:min(left, len(chunk))])
                            left -= len(chunk)
                    except (BrokenPipeError, ConnectionResetError):
                        pass
                    return
                body = fixture.body(path)
                if body is None:
                    self.send_response(404)
                    self.send_header("Content-Length", "9")
                    self.end_headers()
                    self.wfile.write(b"not here\n")
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def body(self, path):
        if path in self.routes:
            return self.routes[path]
        if path.startswith("/pictures/"):
            name = path[len("/pictures/"):]
            if "/" not in name and name.endswith(".png") and not name.startswith("."):
                file = os.path.join(self.pictures, name)
                if os.path.isfile(file):
                    with open(file, "rb") as f:
                        return f.read()
        return None

    def record(self, path):
        with self.lock:
            self.hits.append(path)

    def take_hits(self):
        with self.lock:
            hits, self.hits = self.hits, []
        return hits

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
