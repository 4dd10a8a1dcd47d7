#!/usr/bin/python3
"""Every QML module the app imports is installed by scripts/install-deps and
is a dependency of the Debian package.

The imports come from qmlimportscanner (which follows the modules' own
dependencies as their qmldir files declare them) plus the modules a Qt module
loads at run time without declaring it (RUNTIME_NEEDS). Each module's package
is the one that owns its qmldir (dpkg -S).

Usage: check_qml_imports.py QMLIMPORTSCANNER QML_IMPORT_PATH SOURCE_DIR
Exit status 0 when both lists hold every package; 1 otherwise; 77 without dpkg."""

import json
import os
import re
import shutil
import subprocess
import sys

# Qt Quick Dialogs' own file dialog (used when the desktop offers none) is QML
# compiled into the module and imports this; without it the dialog fails to load.
RUNTIME_NEEDS = {"QtQuick.Dialogs": ["Qt.labs.folderlistmodel"]}
OWN_MODULES = {"Vantor"}
# Controls styles of other platforms: Controls lists them, Linux never loads them.
OTHER_PLATFORMS = {"QtQuick.Controls.Windows", "QtQuick.Controls.iOS", "QtQuick.Controls.macOS"}


def imported_modules(scanner, import_path, qml_dir):
    out = subprocess.run([scanner, "-rootPath", qml_dir, "-importPath", import_path],
                         capture_output=True, text=True, check=True, timeout=120).stdout
    modules = {entry["name"] for entry in json.loads(out) if entry.get("type") == "module"}
    for module in list(modules):
        modules.update(RUNTIME_NEEDS.get(module, []))
    return sorted(modules - OWN_MODULES - OTHER_PLATFORMS)


def owning_packages(import_path, modules):
    """module -> the package owning its qmldir (None when not installed)."""
    paths = {m: os.path.join(import_path, *m.split("."), "qmldir") for m in modules}
    present = [p for p in paths.values() if os.path.exists(p)]
    out = subprocess.run(["dpkg", "-S"] + present, capture_output=True, text=True, timeout=120).stdout
    owner = {}
    for line in out.splitlines():
        package, _sep, path = line.partition(": ")
        owner[path.strip()] = package.split(":")[0].strip()
    return {m: owner.get(p) for m, p in paths.items()}


def install_deps_packages(source_dir):
    with open(os.path.join(source_dir, "scripts", "install-deps")) as f:
        text = f.read()
    block = re.search(r"PACKAGES=\((.*?)\)", text, re.S).group(1)
    return set(block.split())


def package_depends(source_dir):
    with open(os.path.join(source_dir, "packaging", "CMakeLists.txt")) as f:
        text = f.read()
    block = re.search(r'CPACK_DEBIAN_PACKAGE_DEPENDS\s*"([^"]*)"', text).group(1)
    return {re.split(r"[\s(]", p.strip())[0] for p in block.split(",") if p.strip()}


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if shutil.which("dpkg") is None:
        print("skipped: no dpkg")
        return 77
    scanner, import_path, source_dir = sys.argv[1:]
    installed = install_deps_packages(source_dir)
    depends = package_depends(source_dir)
    problems = []
    owners = owning_packages(import_path, imported_modules(scanner, import_path, os.path.join(source_dir, "qml")))
    for module, package in sorted(owners.items()):
        if package is None:
            problems.append("%s: not installed here (no package owns its qmldir)" % module)
            continue
        if package not in installed:
            problems.append("%s (%s) is missing from scripts/install-deps" % (module, package))
        if package not in depends:
            problems.append("%s (%s) is missing from the package's dependencies" % (module, package))
    for problem in problems:
        print("PROBLEM:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
