"""A minimal WebSocket client (RFC 6455) over a plain socket: enough to talk
to a browser's DevTools endpoint on loopback. Client frames are masked, text
messages may arrive fragmented and of any length; pings are answered."""

import base64
import hashlib
import os
import socket
import struct

_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

OP_CONT, OP_TEXT, OP_BINARY, OP_CLOSE, OP_PING, OP_PONG = 0x0, 0x1, 0x2, 0x8, 0x9, 0xA


class WebSocketError(Exception):
    pass


class WebSocket:
    def __init__(self, host, port, path, timeout=30.0):
        self._sock = socket.create_connection((host, port), timeout=timeout)
        self._buffer = b""
        self.closed = False
        try:
            self._handshake(host, port, path)
        except BaseException:
            self._sock.close()
            raise

    def _handshake(self, host, port, path):
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET {path} HTTP/1.1\r\n"
            f"Host: {host}:{port}\r\n"
            "Upgrade: websocket\r\n"
            "Connection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n"
        )
        self._sock.sendall(request.encode())
        while b"\r\n\r\n" not in self._buffer:
            self._fill()
            if len(self._buffer) > 65536:
                raise WebSocketError("handshake answer too long")
        head, self._buffer = self._buffer.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if not lines[0].startswith("HTTP/1.1 101"):
            raise WebSocketError(f"handshake refused: {lines[0]!r}")
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        expected = base64.b64encode(hashlib.sha1((key + _GUID).encode()).digest()).decode()
        if headers.get("sec-websocket-accept") != expected:
            raise WebSocketError("handshake answer has a wrong Sec-WebSocket-Accept")

    def settimeout(self, seconds):
        self._sock.settimeout(seconds)

    def _fill(self):
        chunk = self._sock.recv(1 << 16)
        if not chunk:
            self.closed = True
            raise WebSocketError("connection closed by the peer")
        self._buffer += chunk

    def _take(self, n):
        while len(self._buffer) < n:
            self._fill()
        out, self._buffer = self._buffer[:n], self._buffer[n:]
        return out

    def _send_frame(self, opcode, payload):
        header = bytearray([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header.append(0x80 | n)
        elif n < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack("!H", n)
        else:
            header.append(0x80 | 127)
            header += struct.pack("!Q", n)
        mask = os.urandom(4)
        header += mask
        self._sock.sendall(bytes(header) + _xor(payload, mask))

    def send_text(self, text):
        self._send_frame(OP_TEXT, text.encode("utf-8"))

    def _read_frame(self):
        b0, b1 = self._take(2)
        fin, opcode = bool(b0 & 0x80), b0 & 0x0F
        masked, n = bool(b1 & 0x80), b1 & 0x7F
        if n == 126:
            (n,) = struct.unpack("!H", self._take(2))
        elif n == 127:
            (n,) = struct.unpack("!Q", self._take(8))
        mask = self._take(4) if masked else None
        payload = self._take(n)
        if mask:
            payload = _xor(payload, mask)
        return fin, opcode, payload

    def recv_text(self):
        """The next whole text message (fragments joined); None once closed."""
        parts, first = [], None
        while True:
            fin, opcode, payload = self._read_frame()
            if opcode == OP_PING:
                self._send_frame(OP_PONG, payload)
                continue
            if opcode == OP_PONG:
                continue
            if opcode == OP_CLOSE:
                try:
                    self._send_frame(OP_CLOSE, payload[:2])  # the closing handshake's answer
                except OSError:
                    pass
                self.closed = True
                return None
            if opcode != OP_CONT:
                first = opcode
                parts = []
            elif first is None:
                raise WebSocketError("continuation frame without a first frame")
            parts.append(payload)
            if fin:
                data = b"".join(parts)
                if first == OP_TEXT:
                    return data.decode("utf-8")
                first = None  # binary messages are not part of the protocol we speak

    def close(self):
        try:
            if not self.closed:
                self._send_frame(OP_CLOSE, struct.pack("!H", 1000))
        except OSError:
            pass
        finally:
            self.closed = True
            self._sock.close()


def _xor(data, mask):
    if not data:
        return b""
    # Whole-buffer XOR through big integers: fast enough for screenshots of megabytes.
    n = len(data)
    repeated = (mask * (n // 4 + 1))[:n]
    return (int.from_bytes(data, "little") ^ int.from_bytes(repeated, "little")).to_bytes(n, "little")
