#!/usr/bin/env python3
"""The Windows installer under Wine, in a Wine prefix of its own, made afresh.

    windows_installer.py SETUP_EXE WINE SOURCE_DIR SCRATCH

- A silent install (/S /D=) into a folder whose name has Czech letters and a blank, over a user
  PATH of more than 4 000 characters holding Czech letters, an entry with a %VARIABLE% and an empty
  one: the PATH is then the old one, a ";" and the installation's bin folder, its type kept; a
  console started afterwards (a new "wine cmd", whose PATH Wine builds from the registry as
  Windows does for a new console) finds varnok through it and runs the document of the case
  csn_num, which names a style that comes with varnok, in UTF-8; a silent uninstall, after which
  the PATH value is byte for byte what it was and the folder and its record among the
  installed apps are gone.
- An install over an earlier one in the default folder (%LOCALAPPDATA%\\Programs\\Varnok), over a
  PATH of type REG_SZ that ends in ";": no second entry; the uninstall gives back the PATH byte for
  byte, its last ";" with it.
- An install where the user has no PATH: the value is made, holding the bin folder alone; the
  uninstall deletes it again.
- A PATH that names the folder already (in another case, with a trailing backslash): unchanged by
  the install, and the uninstall leaves the user's entry.
- The language: Czech under a Czech locale, English under another.

The PATH is set and read as raw registry data (reg import and reg export, whose REG_EXPAND_SZ
values are written as their bytes), never through a console's character set.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SETUP, WINE, SOURCE, SCRATCH = sys.argv[1:5]
SETUP = os.path.abspath(SETUP)
VERSION = os.path.basename(SETUP)[len("varnok-"):-len("-win64-setup.exe")]
SCRATCH = os.path.abspath(SCRATCH)
ENVIRONMENT_KEY = "HKEY_CURRENT_USER\\Environment"
SYSTEM_KEY = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager\\Environment"
UNINSTALL_KEY = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnok"
REG_SZ, REG_EXPAND_SZ, REG_DWORD = 1, 2, 4
FAILURES = []


def check(what, condition, detail=""):
    if not condition:
        FAILURES.append("%s%s" % (what, (": " + detail) if detail else ""))


def windows_path(path):
    """The name under which Wine's programs see a Linux path (its drive Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


shutil.rmtree(SCRATCH, ignore_errors=True)
os.makedirs(SCRATCH)
PREFIX = tempfile.mkdtemp(prefix="wine-installer-", dir=SCRATCH)
ENV = dict(os.environ, WINEPREFIX=PREFIX, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
           LC_ALL="C.UTF-8")
WINESERVER = shutil.which("wineserver") or os.path.join(os.path.dirname(WINE), "wineserver")


def wine(*args, env=None, timeout=180):
    done = subprocess.run([WINE] + list(args), env=dict(ENV, **(env or {})), capture_output=True,
                          timeout=timeout)
    output = done.stdout + done.stderr
    return done.returncode, output.decode("utf-8", "replace").replace("\r", "")


def console(line, env=None):
    """A console started afresh that runs one command line, as typed."""
    return wine("cmd", "/c", line, env=env)


def unix_path(windows):
    """The Linux path of a folder on the prefix's drive C:."""
    assert windows[:3].upper() == "C:\\"
    return os.path.join(PREFIX, "drive_c", *windows[3:].split("\\"))


def registry_value(key, name):
    """(type, text) of a value as its raw data, by reg export; None when there is none."""
    export = os.path.join(SCRATCH, "export.reg")
    if os.path.exists(export):
        os.remove(export)
    code, _ = wine("reg", "export", key, windows_path(export), "/y")
    if code != 0 or not os.path.exists(export):
        return None
    with open(export, "rb") as f:
        text = f.read().decode("utf-16")
    text = text.replace("\\\r\n  ", "").replace("\\\n  ", "")  # continued lines
    quoted = '"%s"=' % name
    for line in text.splitlines():
        if not line.lower().startswith(quoted.lower()):
            continue
        data = line[len(quoted):]
        if data.startswith("dword:"):
            return REG_DWORD, int(data[6:], 16)
        if data.startswith('"'):  # a REG_SZ written as a string: \\ and \" escaped
            return REG_SZ, data[1:-1].replace('\\"', '"').replace("\\\\", "\\")
        kind = REG_SZ if data.startswith("hex(1):") else REG_EXPAND_SZ
        assert data.startswith("hex(1):") or data.startswith("hex(2):"), data
        raw = bytes(int(b, 16) for b in data[7:].split(",") if b)
        value = raw.decode("utf-16-le")
        return kind, value[:-1] if value.endswith("\0") else value
    return None


def set_path(kind, text):
    """Sets the user's PATH to the raw text (None: no value), as hex data of a .reg file."""
    if text is None:
        wine("reg", "delete", ENVIRONMENT_KEY, "/v", "Path", "/f")
        return
    data = (text + "\0").encode("utf-16-le")
    hex_data = ",".join("%02x" % b for b in data)
    content = 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"Path"=hex(%d):%s\r\n' % (
        ENVIRONMENT_KEY, kind, hex_data)
    imported = os.path.join(SCRATCH, "import.reg")
    with open(imported, "wb") as f:
        f.write(b"\xff\xfe" + content.encode("utf-16-le"))
    code, out = wine("reg", "import", windows_path(imported))
    assert code == 0, out
    assert registry_value(ENVIRONMENT_KEY, "Path") == (kind, text), "the PATH was not set"


def install(folder=None, env=None):
    line = windows_path(SETUP) + " /S" + (" /D=" + folder if folder else "")
    code, out = console(line, env=env)
    return code


def uninstall(folder):
    """The silent uninstall as the record among the installed apps gives it ("PROGRAM" /S); its
    copy of itself goes on after the first program ends, so its end is waited for."""
    record = registry_value(UNINSTALL_KEY, "QuietUninstallString")
    check("the uninstaller's record", record is not None and record[1].startswith('"'))
    if record is None or not record[1].startswith('"'):
        return
    program, _, arguments = record[1][1:].partition('"')
    wine(program, *arguments.split())
    for _ in range(600):
        if not os.path.exists(unix_path(folder)):
            break
        time.sleep(0.1)
    time.sleep(0.5)  # the record goes after the files


def new_console_path():
    """The PATH Windows gives a console started now: the system's value, a ";" and the user's,
    read raw from the registry, their %VARIABLES% expanded; without its empty entries, which
    Windows passes over and at which Wine's console ends its search, quietly."""
    _, listing = console("set")
    variables = {}
    for line in listing.splitlines():
        name, equals, value = line.partition("=")
        if equals:
            variables[name.upper()] = value
    raw = registry_value(SYSTEM_KEY, "PATH")[1] + ";" + registry_value(ENVIRONMENT_KEY, "Path")[1]
    expanded = re.sub(r"%([^%;]+)%", lambda m: variables.get(m.group(1).upper(), m.group(0)), raw)
    return ";".join(entry for entry in expanded.split(";") if entry)


def run_document(what, long_path=False):
    """A console started afresh runs varnok --modern on csn_num's document in UTF-8, from a
    folder without the style, as a student would. Wine builds a new program's PATH from the
    registry as Windows does (the system's PATH, then the user's, its %VARIABLES% expanded), but
    takes only about the first 1 000 characters of the user's: for a longer one the console is
    given the PATH a new console of Windows gets (new_console_path) through WINEPATH, which Wine
    puts at the front of a new program's PATH."""
    case = os.path.join(SOURCE, "tests", "cases", "csn_num")
    folder = os.path.join(SCRATCH, "prace " + what)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(case, "t.aux"), folder)
    with open(os.path.join(case, "t.bib"), "rb") as f:
        database = f.read().decode("iso-8859-2").encode("utf-8")
    with open(os.path.join(folder, "t.bib"), "wb") as f:
        f.write(database)
    line = "cd /d %s && varnok --modern t" % windows_path(folder)
    env = None
    if long_path:
        env = {"WINEPATH": new_console_path()}
    code, out = console(line, env=env)
    check(what + ": the run's exit code", code == 0, "%d: %s" % (code, out[-500:]))
    for name in ("t.bbl", "t.blg"):
        with open(os.path.join(case, "expect", name), "rb") as f:
            expected = f.read().decode("iso-8859-2").encode("utf-8")
        written = None
        if os.path.exists(os.path.join(folder, name)):
            with open(os.path.join(folder, name), "rb") as f:
                written = f.read()
        check(what + ": " + name, written == expected, out[-300:])


try:
    subprocess.run([WINE, "wineboot", "--init"], env=ENV, capture_output=True, timeout=300)
    subprocess.run([WINESERVER, "-w"], env=ENV, timeout=300)
    # One server for every run, whose own services start first, outside the runs whose output
    # is read: a service started by a run would hold its output open.
    subprocess.run([WINESERVER, "-p"], env=ENV, timeout=60)
    subprocess.run([WINE, "cmd", "/c", "exit"], env=ENV, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=300)
    code, profile = console("echo %USERPROFILE%")
    profile = profile.strip()
    local = profile + "\\AppData\\Local"
    default_folder = local + "\\Programs\\Varnok"

    # 1. Czech letters and a blank in the folder; a long PATH with Czech letters.
    folder = profile + "\\Programy\\Varnok Žluťoučký"
    entries = ["C:\\Nástroje\\Překladač %03d\\bin" % i for i in range(160)]
    entries[40:40] = ["%USERPROFILE%\\bin", ""]
    long_path = ";".join(entries)
    check("the long PATH is longer than 4 000 characters", len(long_path) > 4000)
    set_path(REG_EXPAND_SZ, long_path)
    check("install 1: the exit code", install(folder) == 0)
    check("install 1: the program", os.path.isfile(unix_path(folder + "\\bin\\varnok.exe")))
    check("install 1: a style", os.path.isfile(unix_path(folder + "\\share\\varnok\\csnnum.bst")))
    check("install 1: the PATH", registry_value(ENVIRONMENT_KEY, "Path") ==
          (REG_EXPAND_SZ, long_path + ";" + folder + "\\bin"),
          repr(registry_value(ENVIRONMENT_KEY, "Path"))[-200:])
    check("install 1: the record among the apps",
          registry_value(UNINSTALL_KEY, "DisplayName") == (REG_SZ, "Varnok " + VERSION))
    check("install 1: the uninstaller's place",
          registry_value(UNINSTALL_KEY, "UninstallString") ==
          (REG_SZ, '"%s\\uninstall.exe"' % folder))
    run_document("install 1", long_path=True)
    uninstall(folder)
    check("uninstall 1: the PATH byte for byte",
          registry_value(ENVIRONMENT_KEY, "Path") == (REG_EXPAND_SZ, long_path))
    check("uninstall 1: the folder is gone", not os.path.exists(unix_path(folder)))
    check("uninstall 1: the record is gone", registry_value(UNINSTALL_KEY, "DisplayName") is None)
    code, out = console("varnok --version")
    check("uninstall 1: varnok is not found any more", "varnok " + VERSION not in out, out)

    # 2. Over an earlier install in the default folder; a REG_SZ PATH ending in ";".
    short_path = "C:\\Program Files\\Git\\cmd;C:\\Nástroje;"
    set_path(REG_SZ, short_path)
    check("install 2: the exit code", install() == 0)
    check("install 2: the default folder",
          os.path.isfile(unix_path(default_folder + "\\bin\\varnok.exe")))
    after_first = registry_value(ENVIRONMENT_KEY, "Path")
    check("install 2: the PATH", after_first == (REG_SZ, short_path + default_folder + "\\bin;"),
          repr(after_first))
    check("install 2 again: the exit code", install() == 0)
    check("install 2 again: no second entry",
          registry_value(ENVIRONMENT_KEY, "Path") == after_first,
          repr(registry_value(ENVIRONMENT_KEY, "Path")))
    run_document("install 2")
    uninstall(default_folder)
    check("uninstall 2: the PATH byte for byte",
          registry_value(ENVIRONMENT_KEY, "Path") == (REG_SZ, short_path))
    check("uninstall 2: the folder is gone", not os.path.exists(unix_path(default_folder)))

    # 3. No user PATH at all.
    set_path(None, None)
    check("install 3: the exit code", install(folder) == 0)
    made = registry_value(ENVIRONMENT_KEY, "Path")
    check("install 3: the PATH is made", made is not None and made[1] == folder + "\\bin",
          repr(made))
    run_document("install 3")
    uninstall(folder)
    check("uninstall 3: no PATH again", registry_value(ENVIRONMENT_KEY, "Path") is None,
          repr(registry_value(ENVIRONMENT_KEY, "Path")))
    check("uninstall 3: the folder is gone", not os.path.exists(unix_path(folder)))

    # 4. The user's PATH names the folder already, written in another way.
    own_path = "C:\\Nástroje;" + (folder + "\\bin\\").lower()
    set_path(REG_EXPAND_SZ, own_path)
    check("install 4: the exit code", install(folder) == 0)
    check("install 4: the PATH unchanged",
          registry_value(ENVIRONMENT_KEY, "Path") == (REG_EXPAND_SZ, own_path))
    uninstall(folder)
    check("uninstall 4: the user's entry stays",
          registry_value(ENVIRONMENT_KEY, "Path") == (REG_EXPAND_SZ, own_path))
    check("uninstall 4: the folder is gone", not os.path.exists(unix_path(folder)))

    # 5. The language follows the user's Windows: Czech (1029) or else English (1033).
    for locale, language in (("cs_CZ.UTF-8", 1029), ("en_US.UTF-8", 1033)):
        check("language under %s: the exit code" % locale,
              install(folder, env={"LC_ALL": locale, "LANG": locale}) == 0)
        recorded = registry_value(UNINSTALL_KEY, "Language")
        check("language under %s" % locale, recorded == (REG_DWORD, language), repr(recorded))
        uninstall(folder)
finally:
    subprocess.run([WINESERVER, "-k"], env=ENV)

if FAILURES:
    print("\n".join(FAILURES))
    sys.exit(1)
shutil.rmtree(SCRATCH, ignore_errors=True)
print("the installer: every check passed")
