#!/usr/bin/python3
"""What a screen reader hears of Vialune's calibration window, on the accessibility bus.

Run by ctest:
    python3 calibration_screen_reader.py <vialune>
In an X server, a session bus and an accessibility bus of its own (see
screen_reader_names.py, whose helpers it shares), it opens the calibration
window from the menu as a screen reader's user does, types three standards
and a sample beyond them into the boxes (AT-SPI's editable text), presses
"tracer la courbe", and reads on the bus the two cautions beside the result;
then it chooses the conductivity and, from the keyboard, the concentrations
in mol/L, and reads the table's headings by their names, and the results
and the cautions emptied. Exit status 0 when all is as expected.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader_names as bus  # noqa: E402

CALIBRATION_BUTTON = "courbe d'étalonnage"
CALIBRATION_WINDOW = "dosage par étalonnage\u00a0: courbe d'étalonnage"
STANDARDS = [("1.0", "0.100"), ("2.0", "0.250"), ("3.0", "0.280")]
SAMPLE = "0.900"


def named(root, name, role=None):
    return next((n for n in bus.descendants(root)
                 if n.get_name() == name and (role is None or n.get_role() == role)), None)


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def actions(node):
    with warnings.catch_warnings():  # libatspi 2.46's own name for it is deprecated
        warnings.simplefilter("ignore", DeprecationWarning)
        return [node.get_action_name(i) for i in range(node.get_n_actions())]


def press(node):
    """The button's "Press", a radio button's "Toggle"."""
    offered = actions(node)
    for action in ("Press", "Toggle"):
        if action in offered:
            node.do_action(offered.index(action))
            return
    sys.exit(f"{node.get_name()!r} has no action to press it: {offered!r}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        run(sys.argv[2])
        return
    if len(sys.argv) != 2:
        sys.exit("usage: calibration_screen_reader.py <vialune>")
    with tempfile.TemporaryDirectory() as runtime:
        server, display = bus.start_x_server()
        try:
            environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
            inside = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                     "--inside", sys.argv[1]], env=environment)
        finally:
            server.terminate()
            server.wait()
    sys.exit(inside.returncode)


def run(vialune):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([vialune], env=environment)
    try:
        app = bus.wait_for(f"the application {bus.APPLICATION!r}", bus.application, program)
        menu = bus.wait_for("the menu", lambda: bus.window(app, bus.MENU_WINDOW))
        button = bus.wait_for(f"the button {CALIBRATION_BUTTON!r}",
                              lambda: named(menu, CALIBRATION_BUTTON, Atspi.Role.PUSH_BUTTON))
        press(button)
        curve = bus.wait_for("the calibration window", lambda: bus.window(app, CALIBRATION_WINDOW), program)

        for row, (concentration, measure) in enumerate(STANDARDS, start=1):
            for name, text in ((f"concentration de la solution étalon {row}", concentration),
                               (f"mesure de la solution étalon {row}", measure)):
                box = bus.wait_for(f"the box {name!r}", lambda name=name: named(curve, name))
                Atspi.EditableText.set_text_contents(box, text)
        sample = bus.wait_for("the sample's box", lambda: named(curve, "mesure de l'échantillon", Atspi.Role.TEXT))
        Atspi.EditableText.set_text_contents(sample, SAMPLE)
        press(bus.wait_for("tracer la courbe", lambda: named(curve, "tracer la courbe", Atspi.Role.PUSH_BUTTON)))

        cautions = bus.wait_for("the cautions", lambda: named(curve, "mises en garde"))
        heard = bus.wait_for("the two cautions read on the bus",
                             lambda: text_of(cautions) if text_of(cautions).count("attention") == 2 else None)
        for piece in ("c'est une extrapolation", "les points ne sont pas alignés"):
            if piece not in heard:
                sys.exit(f"the cautions read {heard!r} on the bus, without {piece!r}")
        print("cautions on the bus:", heard.replace("\n", " | "))
        result = named(curve, "concentration de l'échantillon C", Atspi.Role.TEXT)
        if text_of(result) != "8.75":
            sys.exit(f"the result reads {text_of(result)!r} on the bus, expected '8.75'")

        # The conductivity, then mol/L.
        press(bus.wait_for("the conductivity", lambda: named(curve, "conductivité σ (en mS/cm)")))
        unit = bus.wait_for("the unit's choice", lambda: next(
            (n for n in bus.descendants(curve) if n.get_role() == Atspi.Role.COMBO_BOX), None))
        # The unit: its list opened, then Up (from mmol/L to mol/L) and Enter;
        # again if the keys came before the list took the keyboard.
        popup = unit.get_child_at_index(0)

        def chosen():
            unit.clear_cache()
            return unit.get_name().endswith(": mol/L")

        for _ in range(10):
            unit.do_action(actions(unit).index("ShowMenu"))
            bus.wait_for("the list of units shown",
                         lambda: popup.get_state_set().contains(Atspi.StateType.SHOWING))
            for key in (0xFF52, 0xFF0D):  # XK_Up, XK_Return
                Atspi.generate_keyboard_event(key, None, Atspi.KeySynthType.SYM)
            deadline = time.monotonic() + 5
            while not chosen() and time.monotonic() < deadline:
                time.sleep(0.2)
            if chosen():
                break
        for heading in ("C (mol/L)", "σ (mS/cm)"):
            bus.wait_for(f"the heading named {heading!r}", lambda heading=heading: named(curve, heading, Atspi.Role.LABEL))
        bus.wait_for("the results emptied", lambda: text_of(result) == "" and text_of(cautions) == "")
        print("headings on the bus: C (mol/L), σ (mS/cm); results and cautions emptied")
    finally:
        program.terminate()
        program.wait()


if __name__ == "__main__":
    main()
