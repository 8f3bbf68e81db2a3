# A small client of Chromium's DevTools protocol: a headless browser of its own, one page, commands and events.
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"


class Browser:
    """A headless Chromium with a fresh profile, driven over one page's DevTools socket."""

    def __init__(self, chromium=CHROMIUM):
        self.profile = tempfile.mkdtemp(prefix="meroda-chromium-")
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--mute-audio", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--window-size=1400,1100"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # root gets no sandbox from Chromium
        args.append("about:blank")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._wait_for_port()
        self.socket = websocket.create_connection(self._page_socket(), timeout=60, suppress_origin=True)
        self.browser_socket = None
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _wait_for_port(self):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(marker):
                with open(marker) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended at its start")
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port")

    def _page_socket(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as r:
                for target in json.load(r):
                    if target.get("type") == "page":
                        return target["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise RuntimeError("chromium shows no page")

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def browser_call(self, method, **params):
        """A command of the browser itself (not of the page), over its own socket, kept open:
        what it sets (the download folder) lasts as long as the socket."""
        if self.browser_socket is None:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % self.port) as r:
                url = json.load(r)["webSocketDebuggerUrl"]
            self.browser_socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id += 1
        mine = self.next_id
        self.browser_socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.browser_socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise RuntimeError("timed out waiting for " + (what or expression))

    def wait_event(self, method, timeout=30):
        """The first event of that kind, from those already received or the next to come."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.socket.settimeout(max(0.05, deadline - time.time()))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                break
            finally:
                self.socket.settimeout(60)
            if "method" in message:
                self.events.append(message)
        raise RuntimeError("no event " + method)

    def close(self):
        try:
            self.socket.close()
            if self.browser_socket is not None:
                self.browser_socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
