#!/usr/bin/python3
"""Reads the running Kvistlogg's accessibility tree over AT-SPI, as a screen
reader does.

  atspi_tool.py tree                 every object: role, name, description, states
  atspi_tool.py focused              the object that has the focus
  atspi_tool.py fields               the entry row's fields: name | labelled by | description
  atspi_tool.py listen SECONDS FILE  the events a screen reader gets, one a line, into FILE
  atspi_tool.py line NAME TEXT       the line of object NAME's text at TEXT's first place

Exits 2 when the program is not on the accessibility bus within 20 s.
"""
import sys
import time

import pyatspi

APP = "Kvistlogg"


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(200):
        for a in desktop:
            if a is not None and a.name == APP:
                return a
        time.sleep(0.1)
    print("no %s on the accessibility bus" % APP, file=sys.stderr)
    sys.exit(2)


def states(obj):
    s = obj.getState()
    return [pyatspi.stateToString(x) for x in s.getStates()
            if x in (pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_EDITABLE,
                     pyatspi.STATE_SHOWING)]


def labelled_by(obj):
    for r in obj.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return ",".join(r.getTarget(i).name for i in range(r.getNTargets()))
    return ""


def text_of(obj):
    try:
        t = obj.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return ""


def walk(obj, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, obj))
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is not None:
            walk(c, depth + 1, out)
    return out


def line(obj):
    return "%s | %s | %s | %s | %s" % (obj.getRoleName(), obj.name, labelled_by(obj),
                                       obj.description, " ".join(states(obj)))


def main():
    cmd = sys.argv[1]
    a = app()
    if cmd == "tree":
        for depth, o in walk(a):
            print("  " * depth + line(o))
    elif cmd == "focused":
        for _ in range(50):
            for _, o in walk(a):
                if o.getState().contains(pyatspi.STATE_FOCUSED):
                    print(line(o) + " | " + text_of(o))
                    return
            time.sleep(0.1)
        print("nothing focused")
    elif cmd == "fields":
        for _, o in walk(a):
            if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX) \
                    and o.getState().contains(pyatspi.STATE_SHOWING):
                print("%s | %s | %s" % (o.name, labelled_by(o), o.description))
    elif cmd == "line":
        name, needle = sys.argv[2], sys.argv[3]
        for _, o in walk(a):
            if o.name == name:
                t = o.queryText()
                at = t.getText(0, -1).find(needle)
                if at >= 0:
                    text, _, _ = t.getTextAtOffset(at, pyatspi.TEXT_BOUNDARY_LINE_START)
                    print(text.rstrip("\r\n"))
                return
    elif cmd == "listen":
        seconds, path = float(sys.argv[2]), sys.argv[3]
        out = open(path, "w", buffering=1)

        def heard(e):
            try:
                src = e.source
                out.write("%s | %s | %s | %s\n" % (e.type, src.getRoleName(), src.name, e.any_data))
            except Exception as ex:  # an object gone before it was read
                out.write("%s | ? | %s\n" % (e.type, ex))

        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description",
                     "object:state-changed:showing", "object:state-changed:focused",
                     "object:text-changed:insert"):
            pyatspi.Registry.registerEventListener(heard, kind)
        out.write("listening\n")
        from gi.repository import GLib
        GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
        pyatspi.Registry.start()


if __name__ == "__main__":
    main()
