"""A small DevTools-protocol client for Debian's Chromium, over --remote-debugging-pipe.

The browser reads commands on its file descriptor 3 and writes replies and events on 4, each
message JSON ended by a NUL byte, so no WebSocket library is needed and nothing is downloaded.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, chromium="/usr/bin/chromium", extra_args=(), profile=None):
        """profile: a profile folder to start with, kept after close; else a fresh one."""
        self.keep_profile = profile is not None
        self.profile = profile or tempfile.mkdtemp(prefix="dravik-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        os.set_inheritable(to_browser_read, True)
        os.set_inheritable(from_browser_write, True)
        args = [chromium, "--headless=new", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu", "--disable-extensions", "--mute-audio",
                "--autoplay-policy=user-gesture-required", *extra_args]
        # The sandbox needs an unprivileged user; as root Chromium refuses to start with it.
        if os.geteuid() == 0:
            args.append("--no-sandbox")

        # Moved above 4 first, so that placing them on 3 and 4 cannot close one of them.
        high_read = os.dup(to_browser_read) if to_browser_read <= 4 else to_browser_read
        high_write = os.dup(from_browser_write) if from_browser_write <= 4 else from_browser_write
        while high_read <= 4:
            high_read = os.dup(high_read)
        while high_write <= 4:
            high_write = os.dup(high_write)

        def wire_pipes():
            os.dup2(high_read, 3)
            os.dup2(high_write, 4)

        self.process = subprocess.Popen(args, preexec_fn=wire_pipes, close_fds=False,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in {high_read, high_write} - {to_browser_read, from_browser_write}:
            os.close(fd)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self._let_go()

    def kill(self):
        """The browser's end as a crash or a power cut gives it: SIGKILL, no time to write."""
        self.process.kill()
        self.process.wait(timeout=10)
        self._let_go()

    def _let_go(self):
        os.close(self._to_browser)
        os.close(self._from_browser)
        if not self.keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise BrowserError("the browser did not answer in time")
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("the browser went away")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=30):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session, target)


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=30):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, step=0.05):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None
            if value:
                return value
            time.sleep(step)
        raise BrowserError(f"timed out waiting for {expression}")

    def key(self, key, code=None, virtual=0, text=None, up=True, modifiers=0):
        """A key press as the keyboard gives it: down (with its text), then up."""
        params = {"type": "keyDown", "key": key, "code": code or key,
                  "windowsVirtualKeyCode": virtual, "modifiers": modifiers}
        if text:
            params["text"] = text
        self.send("Input.dispatchKeyEvent", params)
        if up:
            self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code or key,
                                                 "windowsVirtualKeyCode": virtual,
                                                 "modifiers": modifiers})

    def type_text(self, value):
        for character in value:
            self.key(character, code=f"Key{character.upper()}" if character.isalpha() else "",
                     virtual=ord(character.upper()), text=character)

    def click(self, x, y):
        """A press and release of the left mouse button at (x, y), in CSS pixels."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                   "button": "left", "clickCount": 1})

    def evaluate_as_gesture(self, expression):
        """As evaluate, but as if the player had just clicked: full screen asks for that."""
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True, "userGesture": True})
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screenshot(self):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)
