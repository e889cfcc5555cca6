"""Headless Chromium driven through its DevTools protocol, and a static file
server for the page: both on loopback, both child processes of ours that are
stopped by their PID whatever happens (use them as context managers)."""

import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from websocket import WebSocket, WebSocketError

HERE = os.path.dirname(os.path.abspath(__file__))


class BrowserError(Exception):
    pass


def find_chromium():
    """CHROMIUM names the browser; else the first of the usual names on PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        path = shutil.which(named)
        if not path:
            raise BrowserError(f"CHROMIUM={named} is not an executable")
        return path
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no Chromium found on PATH (set CHROMIUM to its path)")


def stop_process(proc, grace=5.0):
    """Ends a child we started and its process group (the group id is its PID)."""
    if proc is None or proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


class StaticServer:
    """serve.py in a child process, bound to 127.0.0.1 on a free port (with a folder of replays under /replays/)."""

    def __init__(self, root, replays=None):
        self.root, self.replays = root, replays
        self.proc = None
        self.port = None

    def __enter__(self):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "serve.py"), self.root, *([self.replays] if self.replays else [])],
            stdout=subprocess.PIPE,
            start_new_session=True,
        )
        try:
            line = self.proc.stdout.readline().decode().strip()
            if not line.startswith("port "):
                raise BrowserError(f"the file server did not start (said {line!r})")
            self.port = int(line.split()[1])
        except BaseException:
            stop_process(self.proc)
            raise
        return self

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path.lstrip('/')}"

    def __exit__(self, *exc):
        stop_process(self.proc)
        self.proc.stdout.close()


class Chromium:
    """One headless browser with a profile folder of its own. profile=None
    makes a new empty one in a temporary folder (removed at the end); a given
    profile folder is kept, so two browsers in a row can share it."""

    def __init__(self, profile=None, extra_flags=()):
        self._own_profile = profile is None
        self.profile = profile
        self.extra_flags = list(extra_flags)
        self.proc = None
        self.cdp = None
        self._stderr = None
        self._home = None

    def __enter__(self):
        # The browser's home: its config and cache folders (crash reports
        # among them), never the user's.
        self._home = tempfile.mkdtemp(prefix="gumbrawl-chromium-")
        if self._own_profile:
            self.profile = os.path.join(self._home, "profile")
        os.makedirs(self.profile, exist_ok=True)
        env = dict(
            os.environ,
            XDG_CONFIG_HOME=os.path.join(self._home, "config"),
            XDG_CACHE_HOME=os.path.join(self._home, "cache"),
        )
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        flags = [
            "--headless",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-default-apps",
            "--disable-breakpad",
            "--disable-dev-shm-usage",
            "--mute-audio",
            "--autoplay-policy=no-user-gesture-required",
            # WebGL2 on the CPU: ANGLE over SwiftShader (no GPU on CI machines).
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            # No proxy, no name lookups: only the loopback server is reached.
            "--no-proxy-server",
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
            f"--user-data-dir={self.profile}",
            "--remote-debugging-port=0",
            "--remote-allow-origins=*",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self._stderr = tempfile.TemporaryFile()
        try:
            self.proc = subprocess.Popen(
                [find_chromium(), *flags, *self.extra_flags, "about:blank"],
                stdout=subprocess.DEVNULL,
                stderr=self._stderr,
                env=env,
                start_new_session=True,
            )
            port, path = self._wait_for_port(port_file, timeout=60.0)
            self.cdp = Cdp(WebSocket("127.0.0.1", port, path))
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _wait_for_port(self, port_file, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise BrowserError(f"Chromium exited with {self.proc.returncode}: {self.stderr_tail()}")
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    return int(lines[0]), lines[1]
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise BrowserError(f"Chromium wrote no DevToolsActivePort within {timeout:.0f} s: {self.stderr_tail()}")

    def stderr_tail(self, n=600):
        if not self._stderr:
            return ""
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")[-n:].strip()

    def new_page(self, width, height, scale=1.0, mobile=False, touch=False):
        return Page(self.cdp, width, height, scale, mobile, touch)

    def __exit__(self, *exc):
        try:
            if self.cdp:
                try:
                    self.cdp.send("Browser.close")
                except (OSError, WebSocketError):
                    pass
                self.cdp.close()
            if self.proc:
                try:
                    self.proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
                stop_process(self.proc)
        finally:
            if self._stderr:
                self._stderr.close()
            if self._home:
                shutil.rmtree(self._home, ignore_errors=True)


class CdpError(Exception):
    pass


class Cdp:
    """Commands and events over one browser connection; pages are flat sessions."""

    def __init__(self, ws):
        self.ws = ws
        self._next_id = 0
        self._results = {}
        self.listeners = []  # callables (method, params, sessionId)

    def close(self):
        self.ws.close()

    def send(self, method, params=None, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send_text(json.dumps(message))
        return self._next_id

    def call(self, method, params=None, session=None, timeout=60.0):
        id_ = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while id_ not in self._results:
            self.pump(deadline - time.monotonic(), f"the answer to {method}")
        reply = self._results.pop(id_)
        if "error" in reply:
            raise CdpError(f"{method}: {reply['error'].get('message')} {reply['error'].get('data', '')}".strip())
        return reply.get("result", {})

    def pump(self, remaining, waiting_for):
        """Reads one message, giving up once the time left is spent."""
        if remaining <= 0:
            raise TimeoutError(f"timed out waiting for {waiting_for}")
        self.ws.settimeout(remaining)
        try:
            text = self.ws.recv_text()
        except TimeoutError:
            raise TimeoutError(f"timed out waiting for {waiting_for}") from None
        except OSError as e:
            raise BrowserError(f"the DevTools connection broke while waiting for {waiting_for}: {e}") from None
        if text is None:
            raise BrowserError(f"the browser closed the DevTools connection while waiting for {waiting_for}")
        message = json.loads(text)
        if "id" in message:
            self._results[message["id"]] = message
        else:
            for listener in list(self.listeners):
                listener(message.get("method"), message.get("params", {}), message.get("sessionId"))


class Page:
    """One tab at a fixed viewport; its console lines are kept in order."""

    def __init__(self, cdp, width, height, scale, mobile, touch):
        self.cdp = cdp
        self.console = []
        self.errors = []
        target = cdp.call("Target.createTarget", {"url": "about:blank"})
        self.target = target["targetId"]
        self.session = cdp.call("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        cdp.listeners.append(self._on_event)
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile},
        )
        if touch:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})

    def call(self, method, params=None, timeout=60.0):
        return self.cdp.call(method, params, self.session, timeout)

    def _on_event(self, method, params, session):
        if session != self.session:
            return
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(_console_text(a) for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.errors.append(text)

    def navigate(self, url):
        reply = self.call("Page.navigate", {"url": url})
        if reply.get("errorText"):
            raise BrowserError(f"navigation to {url} failed: {reply['errorText']}")

    def evaluate(self, expression, timeout=60.0):
        reply = self.call(
            "Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True}, timeout
        )
        if "exceptionDetails" in reply:
            raise CdpError(f"{expression}: {reply['exceptionDetails'].get('text')}")
        return reply.get("result", {}).get("value")

    def wait_until(self, expression, timeout, what):
        """Polls a page expression until it is truthy; the console stays read meanwhile."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if self.errors:
                raise BrowserError(f"the page threw while waiting for {what}: {self.errors[0]}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}{self.last_lines()}")
            self.idle(0.05)

    def wait_for_line(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for line in self.console[seen:]:
                if predicate(line):
                    return line
            seen = len(self.console)
            if self.errors:
                raise BrowserError(f"the page threw while waiting for {what}: {self.errors[0]}")
            self.idle(min(0.1, max(0.0, deadline - time.monotonic())) or 0.001)
            if time.monotonic() > deadline:
                raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}{self.last_lines()}")

    def last_lines(self, n=3):
        said = f"; the page's last lines: {self.console[-n:]}" if self.console else "; the page printed nothing"
        try:  # a page that stopped early often says why in its text
            text = " ".join((self.evaluate("document.body ? document.body.innerText : ''", timeout=5) or "").split())
        except (CdpError, TimeoutError, BrowserError):
            text = ""
        return said + (f"; it shows: {text[:200]!r}" if text else "")

    def idle(self, seconds):
        """Lets events arrive for a while (a no-op command keeps it bounded)."""
        time.sleep(seconds)
        self.call("Runtime.evaluate", {"expression": "0"})

    def screenshot(self, scale=None):
        """The page as PNG bytes; scale shrinks device pixels (clip of the whole viewport)."""
        params = {"format": "png"}
        if scale is not None:
            size = self.evaluate("[innerWidth, innerHeight]")
            params["clip"] = {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": scale}
        data = self.call("Page.captureScreenshot", params, timeout=120.0)["data"]
        return base64.b64decode(data)

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0, "radiusX": 1, "radiusY": 1, "force": 1}]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def close(self):
        if self._on_event in self.cdp.listeners:
            self.cdp.listeners.remove(self._on_event)
        try:
            self.cdp.call("Target.closeTarget", {"targetId": self.target}, timeout=10)
        except (CdpError, TimeoutError, BrowserError):
            pass


def _console_text(arg):
    if "value" in arg:
        return str(arg["value"])
    return arg.get("description", arg.get("type", ""))
