#!/usr/bin/env python3
"""Writes vorn_def.qvt, the document the wizard opens when no document is open: a document of
the group method (the "Group" parameter True) with no harness data yet and a test sequence of
one full test of MAIN, so that what the wizard's steps fill in compiles, and MAIN's fifteen test
parameter sets to fill in. The layout helpers are
make_new_template.py's.

Run it again after changing the layout:
    python3 data/make_wizard_template.py
"""
import os

from make_new_template import block, header, i16, i32, test_parameter_sets, txt

DOCUMENT_PARAMETER = 1
BOOLEAN_TYPE = 1


def wizard_template():
    # row, step, command, parameter, description, comment
    full_test = i32(1) + i16(1) + txt("TEST") + txt("MAIN") + txt("FULL TEST") + txt("")
    group = txt("Group") + i16(DOCUMENT_PARAMETER) + txt("True") + i16(BOOLEAN_TYPE)
    return (header() + block(150, 1) + test_parameter_sets() + block(130, 1, full_test, 1) +
            block(140, 1, group, 1) + block(999, 1))


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vorn_def.qvt")
    with open(path, "wb") as f:
        f.write(wizard_template())
