"""A private desktop for tests of the real app: an X server (Xvfb), a session
bus and the accessibility bus on it, started and stopped together, and the
environment that makes the app (xcb) show on that accessibility bus.

    desktop = PrivateDesktop("vantor-a11y-")
    desktop.start_x()
    desktop.start_buses()
    app = desktop.spawn([app_path, "--simulator"], env=desktop.app_env())
    desktop.stop()
"""

import os
import random
import shutil
import signal
import subprocess
import tempfile
import time

LAUNCHER_PATHS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
# Generous: the machine running this may be loaded.
WAIT_SECONDS = 30


def poll(what, condition, timeout=WAIT_SECONDS, interval=0.2):
    """Calls condition until it returns something truthy; raises on time-out."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # the tree changes under us while screens switch
            last_error = error
        time.sleep(interval)
    raise TimeoutError("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


def missing_tools(tools):
    """Those of the tools, and the accessibility bus launcher, not installed."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if not any(os.path.exists(p) for p in LAUNCHER_PATHS):
        missing.append("at-spi-bus-launcher")
    return missing


class PrivateDesktop:
    """The processes started (stopped in reverse order), their environment
    and a temporary folder removed at the end."""

    def __init__(self, prefix):
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix=prefix)
        self.env = dict(os.environ)
        # No desktop settings may switch accessibility off again.
        self.env.pop("NO_AT_BRIDGE", None)
        self.env["XDG_RUNTIME_DIR"] = self.tmp

    def spawn(self, args, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def start_x(self):
        """A new X server; DISPLAY names it from then on. The display number is
        drawn at random rather than the lowest free one: tests running side by
        side start and stop servers all the time, and a number freed a moment
        ago could still lose its socket to the server stopping there (the app
        then "could not connect to display")."""
        for _ in range(20):
            number = str(random.randrange(100, 2000))
            if os.path.exists("/tmp/.X%s-lock" % number):
                continue
            read_fd, write_fd = os.pipe()
            server = self.spawn(["Xvfb", ":" + number, "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"],
                                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            with os.fdopen(read_fd) as pipe:
                ready = pipe.readline().strip()
            if ready:
                self.env["DISPLAY"] = ":" + ready
                return
            server.wait()  # that number was taken after all: another one
        raise RuntimeError("Xvfb did not start")

    def start_buses(self):
        """A session bus and the accessibility bus, once that answers."""
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = next(p for p in LAUNCHER_PATHS if os.path.exists(p))
        self.spawn([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def bus_ready():
            reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=self.env, capture_output=True, text=True, timeout=10)
            return reply.returncode == 0 and "string" in reply.stdout

        poll("the accessibility bus", bus_ready)

    def app_env(self):
        """The environment of the app: on this X server, on the accessibility
        bus, with its settings in the temporary folder."""
        env = dict(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                    "XDG_CONFIG_HOME": os.path.join(self.tmp, "config")})
        return env

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)
