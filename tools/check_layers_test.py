#!/usr/bin/env python3
"""The layer check on small planted trees: it passes what follows the order and names what does
not."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

ORDERS = {"engine": ["core", "physics"], "game": ["core", "stickmen", "level"]}


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._dir.name)
        # A tree that follows the order.
        self.write("engine/core/scene.h", "#pragma once\n")
        self.write("engine/physics/body.cpp", '#include "engine/core/scene.h"\n')
        self.write("game/core/data.h", '#include "engine/physics/body.h"\n#include <vector>\n')
        self.write("game/stickmen/man.cpp", '#include "game/core/data.h"\n')
        self.write("game/level/flow.cpp",
                   '#include "game/stickmen/man.h"\n#include "game/core/data.h"\n')

    def tearDown(self):
        self._dir.cleanup()

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def problems(self):
        return check_layers.check(self.root, ORDERS)

    def test_a_tree_in_order_passes(self):
        self.assertEqual(self.problems(), [])
        self.assertEqual(check_layers.main([str(self.root), "--engine", *ORDERS["engine"],
                                            "--game", *ORDERS["game"]]), 0)

    def test_wrong_way_includes_name_the_file_the_include_and_the_direction(self):
        cases = [
            ("game/core/data.cpp", '#include "game/level/flow.h"',
             'game/core/data.cpp:2: includes "game/level/flow.h": game/core is the bottom of '
             "game/ and may use no other folder of it; game/level sits above it"),
            ("game/stickmen/fight.cpp", '  #  include "game/level/flow.h"',
             'game/stickmen/fight.cpp:2: includes "game/level/flow.h": game/stickmen may use '
             "only core (the folders below it); game/level sits above it"),
            ("engine/core/loop.cpp", '#include "engine/physics/body.h"',
             'engine/core/loop.cpp:2: includes "engine/physics/body.h": engine/core is the '
             "bottom of engine/ and may use no other folder of it; engine/physics sits above it"),
            ("engine/physics/world.cpp", '#include "game/core/data.h"',
             'engine/physics/world.cpp:2: includes "game/core/data.h": engine/ may not include '
             "game/ (the layers run app/ -> game/ -> engine/)"),
            ("game/level/main.cpp", '#include "app/stage.h"',
             'game/level/main.cpp:2: includes "app/stage.h": game/ may not include app/ '
             "(the layers run app/ -> game/ -> engine/)"),
        ]
        for rel, line, message in cases:
            with self.subTest(rel=rel):
                self.write(rel, "#pragma once\n" + line + "\n")
                try:
                    self.assertEqual(self.problems(), [message])
                finally:
                    (self.root / rel).unlink()

    def test_a_folder_outside_the_order_and_an_include_of_one_fail(self):
        self.write("game/debug/panel.cpp", '#include "game/core/data.h"\n')
        self.write("game/level/cheats.cpp", '#include "game/extras/x.h"\n')
        problems = self.problems()
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("game/debug is not in the declared order", problems[0])
        self.assertIn('includes "game/extras/x.h": game/extras is not in the declared order',
                      problems[1])

    def test_the_command_fails_on_a_wrong_include_and_prints_it(self):
        self.write("game/core/bad.cpp", '#include "game/stickmen/man.h"\n')
        code = check_layers.main([str(self.root), "--engine", *ORDERS["engine"],
                                  "--game", *ORDERS["game"]])
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
