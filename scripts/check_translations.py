#!/usr/bin/env python3
"""Fails when a catalogue lacks a text of the sources: collects the sources' texts into a copy
of each catalogue, as `update_translations` would, and lists every entry left unfinished,
empty or missing a plural form."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = pathlib.Path(__file__).resolve().parent.parent
lupdate = sys.argv[1] if len(sys.argv) > 1 else "lupdate"
catalogues = sorted((root / "translations").glob("pellora_*.ts"))
if not catalogues:
    sys.exit("no catalogue in translations/")
failed = False
with tempfile.TemporaryDirectory() as tmp:
    for ts in catalogues:
        copy = pathlib.Path(tmp) / ts.name
        shutil.copy(ts, copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", str(root / "src"),
                        str(root / "src"), "-ts", str(copy)], check=True, cwd=root)
        bad = []
        count = 0
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                count += 1
                source = message.findtext("source")
                t = message.find("translation")
                forms = [f.text for f in t.iter("numerusform")] if message.get("numerus") == "yes" else [t.text]
                if t.get("type") in ("unfinished", "vanished", "obsolete") or not all(forms):
                    bad.append(f"  {name}: {source!r}")
        if bad:
            failed = True
            print(f"{ts.name}: {len(bad)} of {count} texts not translated:")
            print("\n".join(bad))
        else:
            print(f"{ts.name}: all {count} texts translated")
sys.exit(1 if failed else 0)
