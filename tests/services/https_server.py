#!/usr/bin/env python3
"""A local HTTPS server for the web client's tests: on 127.0.0.1 only, one port with a certificate for
127.0.0.1 and one with a certificate for another host, both signed by certs/ca.pem. Prints
"<pid> <port> <wrong-host port>" and serves until it is killed, or for 120 s at most."""
import http.server
import json
import os
import ssl
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))


class Answers(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="application/json", headers=()):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def redirect(self, to):
        self.send(302, "", headers=[("Location", to)])

    def do_GET(self):
        port = self.server.server_address[1]
        routes = {
            "/country": lambda: self.send(200, json.dumps({"country": "VN"})),
            "/extra": lambda: self.send(200, json.dumps({"ip": "203.0.113.7", "country": "FR", "city": "Paris",
                                                         "loc": {"lat": 48.85, "lon": [2.35]}})),
            "/nocountry": lambda: self.send(200, json.dumps({"ip": "203.0.113.7", "city": "Paris"})),
            "/number": lambda: self.send(200, json.dumps({"country": 704})),
            "/invalid": lambda: self.send(200, "{\"country\": \"VN\""),
            "/array": lambda: self.send(200, json.dumps([{"country": "VN"}])),
            "/error": lambda: self.send(500, json.dumps({"country": "VN"})),
            "/redirect-https": lambda: self.redirect("https://127.0.0.1:%d/country" % port),
            "/redirect-http": lambda: self.redirect("http://127.0.0.1:%d/country" % port),
            "/redirect-file": lambda: self.redirect("file:///etc/passwd"),
            "/redirect-loop": lambda: self.redirect("https://127.0.0.1:%d/redirect-loop" % port),
            "/huge": lambda: self.send(200, json.dumps({"country": "VN", "pad": "x" * (100 * 1024)})),
            "/deep": lambda: self.send(200, "[" * 20000 + "]" * 20000),
            "/silent": lambda: time.sleep(30),
        }
        routes.get(self.path, lambda: self.send(404, "{}"))()


def serve(certificate):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Answers)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(HERE, "certs", certificate + ".pem"),
                            os.path.join(HERE, "certs", certificate + ".key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    ports = [serve("local"), serve("wronghost")]
    print(os.getpid(), *ports, flush=True)
    time.sleep(120)


if __name__ == "__main__":
    sys.exit(main())
