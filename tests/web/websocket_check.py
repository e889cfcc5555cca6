"""The WebSocket client against a loopback peer that speaks the protocol's
harder parts, which the browser seldom sends: fragmented messages with a
ping between the fragments, the 16- and 64-bit lengths, a wrong handshake.
check() returns a summary or raises AssertionError."""

import base64
import hashlib
import socket
import struct
import threading

from websocket import _GUID, WebSocket, WebSocketError


def _frame(opcode, payload, fin=True):
    head = bytearray([(0x80 if fin else 0) | opcode])
    n = len(payload)
    if n < 126:
        head.append(n)
    elif n < 1 << 16:
        head += bytes([126]) + struct.pack("!H", n)
    else:
        head += bytes([127]) + struct.pack("!Q", n)
    return bytes(head) + payload


def _read_client_frame(conn):
    def take(n):
        data = b""
        while len(data) < n:
            chunk = conn.recv(n - len(data))
            if not chunk:
                raise AssertionError("the client closed early")
            data += chunk
        return data

    b0, b1 = take(2)
    if not b1 & 0x80:
        raise AssertionError("a client frame is not masked")
    n = b1 & 0x7F
    if n == 126:
        (n,) = struct.unpack("!H", take(2))
    elif n == 127:
        (n,) = struct.unpack("!Q", take(8))
    mask = take(4)
    payload = bytes(c ^ mask[i % 4] for i, c in enumerate(take(n)))
    return b0 & 0x0F, payload


def _serve(listener, script, answers, accept_key=True):
    conn, _ = listener.accept()
    with conn:
        request = b""
        while b"\r\n\r\n" not in request:
            request += conn.recv(4096)
        lines = request.decode().split("\r\n")
        key = next(line.split(":", 1)[1].strip() for line in lines if line.lower().startswith("sec-websocket-key"))
        accept = base64.b64encode(hashlib.sha1((key + _GUID).encode()).digest()).decode()
        if not accept_key:
            accept = "wrong"
        conn.sendall(
            f"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            f"Sec-WebSocket-Accept: {accept}\r\n\r\n".encode()
        )
        if not accept_key:
            return
        conn.sendall(b"".join(script))
        for _ in range(3):  # the pong, the client's message, its close
            answers.append(_read_client_frame(conn))


def _peer(script, accept_key=True):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    answers = []
    thread = threading.Thread(target=_serve, args=(listener, script, answers, accept_key), daemon=True)
    thread.start()
    return listener, thread, answers


def check():
    big = "x" * 70000 + "é"  # the 64-bit length, and a character of two bytes
    medium = "m" * 300  # the 16-bit length
    script = [
        _frame(0x1, b"frag", fin=False),
        _frame(0x9, b"hello?"),  # a ping between fragments is answered, the message goes on
        _frame(0x0, b"men", fin=False),
        _frame(0x0, b"ted"),
        _frame(0x1, medium.encode()),
        _frame(0x1, big.encode()),
        _frame(0x8, struct.pack("!H", 1000)),
    ]
    listener, thread, answers = _peer(script)
    try:
        ws = WebSocket("127.0.0.1", listener.getsockname()[1], "/", timeout=10)
        got = [ws.recv_text(), ws.recv_text(), ws.recv_text()]
        ws.send_text("ü" * 200)
        closed = ws.recv_text()
        ws.close()
        thread.join(10)
    finally:
        listener.close()
    assert got == ["fragmented", medium, big], f"messages read wrongly: {[m[:20] for m in got]}"
    assert closed is None, "a close frame did not end the reading"
    assert answers[:1] == [(0xA, b"hello?")], f"the ping was not answered with its pong: {answers[:1]}"
    assert answers[1:2] == [(0x1, ("ü" * 200).encode())], "the client's masked text frame came out wrong"
    assert answers[2:] == [(0x8, struct.pack("!H", 1000))], f"the peer's close was not answered: {answers[2:]}"

    listener, thread, _ = _peer([], accept_key=False)
    try:
        WebSocket("127.0.0.1", listener.getsockname()[1], "/", timeout=10)
        raise AssertionError("a wrong Sec-WebSocket-Accept was taken")
    except WebSocketError:
        pass
    finally:
        listener.close()
        thread.join(10)
    return "fragments around a ping, 16- and 64-bit lengths, masking, a wrong handshake refused"
