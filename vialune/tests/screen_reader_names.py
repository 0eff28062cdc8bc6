#!/usr/bin/python3
"""What a screen reader hears of Vialune, read on the accessibility bus.

Run by ctest:
    python3 screen_reader_names.py <vialune>
It starts an X server (Xvfb, on a display number it chooses itself) and a
session bus with a runtime folder of their own, so that tests running side by
side never meet; inside them, the accessibility bus and its registry
(at-spi2-core). It starts Vialune there with Qt's bridge to the bus on, opens
the dilution window as a screen reader's user does (the menu button's
action), and reads the names of the window's unit choices as the bus gives
them (AT-SPI, through libatspi as screen readers do). Exit status 0 when
every name is as expected.
"""

import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "Vialune 1.7"
MENU_WINDOW = "Vialune : un utilitaire  pour  laboratoire  d'enseignement"
DILUTION_BUTTON = "préparer une solution par dilution"
DILUTION_WINDOW = "préparation d'une solution par dilution"
# The two unit choices, right of C0 and C1, in the window's order; each
# shows "mol/L" when the window first opens.
EXPECTED_CHOICES = [
    "unité de la concentration C0\u00a0: mol/L",
    "unité de la concentration C1\u00a0: mol/L",
]
# Long enough for a start on a loaded machine; every wait polls.
PATIENCE_S = 60


def wait_for(what, find, program=None, seen=None):
    """What `find()` gives once it gives something; exits after PATIENCE_S
    naming `what` (and `seen()`, what was last seen instead, when given)."""
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        if program is not None and program.poll() is not None:
            sys.exit(f"the program ended (status {program.returncode}) before showing {what}")
        try:
            found = find()
        except gi.repository.GLib.Error:
            found = None  # the tree changed under the walk: look again
        if found:
            return found
        time.sleep(0.2)
    last = f" (last seen: {seen()!r})" if seen is not None else ""
    sys.exit(f"not found on the accessibility bus within {PATIENCE_S} s: {what}{last}")


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def press_action(node):
    with warnings.catch_warnings():  # libatspi 2.46's own name for it is deprecated
        warnings.simplefilter("ignore", DeprecationWarning)
        return next(i for i in range(node.get_n_actions()) if node.get_action_name(i) == "Press")


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APPLICATION:
            return app
    return None


def window(app, name):
    app.clear_cache()
    for i in range(app.get_child_count()):
        win = app.get_child_at_index(i)
        if win.get_name() == name and win.get_state_set().contains(Atspi.StateType.SHOWING):
            return win
    return None


def start_x_server():
    """Xvfb on a free display; returns it and its display name once it accepts clients.

    -noreset: the server would otherwise reset when its last client leaves (a
    helper of the accessibility bus that looks at the display and goes) and
    refuse the program that connects during the reset.
    """
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1366x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as chosen:
        number = chosen.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        run(sys.argv[2])
        return
    if len(sys.argv) != 2:
        sys.exit("usage: screen_reader_names.py <vialune>")
    # A runtime folder of its own: the accessibility bus puts its socket there.
    with tempfile.TemporaryDirectory() as runtime:
        server, display = start_x_server()
        try:
            environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
            inside = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                     "--inside", sys.argv[1]], env=environment)
        finally:
            server.terminate()
            server.wait()
    sys.exit(inside.returncode)


def run(vialune):
    # The accessibility bus of this session, started now so that the program
    # finds it as it starts (Qt connects to a bus that is there).
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([vialune], env=environment)
    try:
        app = wait_for(f"the application {APPLICATION!r}", application, program)
        menu = wait_for("the menu", lambda: window(app, MENU_WINDOW))
        button = wait_for(f"the button {DILUTION_BUTTON!r}", lambda: next(
            (n for n in descendants(menu)
             if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name() == DILUTION_BUTTON), None))
        button.do_action(press_action(button))
        dilution = wait_for("the dilution window", lambda: window(app, DILUTION_WINDOW), program)
        # The window's controls reach the bus one by one, their names as they
        # are set: wait for both choices named, not for the first to appear.
        names = []

        def unit_choices():
            names[:] = [n.get_name() for n in descendants(dilution) if n.get_role() == Atspi.Role.COMBO_BOX]
            return names == EXPECTED_CHOICES

        wait_for(f"the unit choices named {EXPECTED_CHOICES!r}", unit_choices, program, seen=lambda: names)
        print("unit choices on the bus:", names)
    finally:
        program.terminate()
        program.wait()


if __name__ == "__main__":
    main()
