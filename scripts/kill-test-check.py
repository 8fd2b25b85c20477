#!/usr/bin/env python3
"""Checks a backup that scripts/kill-test.sh interrupted, or that a clean run completed.

  kill-test-check.py killed|clean ORIGINAL PREVIOUS SOURCE TARGET [CHECKFILE]

ORIGINAL holds the source tree as it was before the run, PREVIOUS the target tree before the
run (an empty folder when there was none). Prints one line per fault and exits 1 when there
is one.
"""
import os
import sys
import zipfile


def files_below(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, root)] = path
    return found


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def unpacked(path):
    """The one entry of a per-file archive, or None when the archive is not complete."""
    try:
        with zipfile.ZipFile(path) as archive:
            names = archive.namelist()
            if len(names) != 1:
                return None
            return archive.read(names[0])
    except (zipfile.BadZipFile, OSError, EOFError, ValueError):
        return None


def target_content(target_root, relative):
    """What the target holds for the source file `relative`: plain, compressed or nothing."""
    plain = os.path.join(target_root, relative)
    if os.path.isfile(plain):
        yield read(plain)
    packed = plain + '.zip'
    if os.path.isfile(packed):
        yield unpacked(packed)


def check_file_faults(path):
    if not path or not os.path.exists(path):
        return []
    data = read(path)
    if len(data) % 2:
        return [f'check file {path}: odd length {len(data)}']
    text = data.decode('utf-16-le', errors='strict')
    if text and not text.endswith('\r\n'):
        return [f'check file {path}: last line torn']
    faults = []
    for number, line in enumerate(text.split('\r\n')[:-1], 1):
        fields = line.rsplit('|', 3)
        if len(fields) != 4 or not fields[1].lstrip('-').isdigit() or not fields[2].isdigit():
            faults.append(f'check file {path}: line {number} malformed: {line!r}')
    return faults


def main():
    mode, original, previous, source, target = sys.argv[1:6]
    checkfile = sys.argv[6] if len(sys.argv) > 6 else ''
    originals = {rel: read(path) for rel, path in files_below(original).items()}
    previous_files = {rel: read(path) for rel, path in files_below(previous).items()}
    faults = []
    leftovers = []
    for rel, path in files_below(target).items():
        name = rel[:-4] if rel.endswith('.zip') and rel[:-4] in originals and rel not in originals else rel
        if name not in originals and rel not in previous_files:
            leftovers.append(rel)
            continue
        content = unpacked(path) if name != rel else read(path)
        if content is not None and content == originals.get(name):
            continue
        # A previous target the run did not replace stays; a compressed copy goes beside it.
        if name == rel and rel in previous_files and content == previous_files[rel]:
            continue
        faults.append(f'target {rel} differs from its source'
                      + (' and from the previous target' if rel in previous_files else ''))
    for rel, content in originals.items():
        if not os.path.exists(os.path.join(source, rel)):
            if content not in list(target_content(target, rel)):
                faults.append(f'source {rel} is gone without a complete copy')
        elif mode == 'clean' and content not in list(target_content(target, rel)):
            faults.append(f'clean run left {rel} without a complete copy')
    if mode == 'clean':
        faults += [f'clean run left {rel} in the target' for rel in leftovers]
    faults += check_file_faults(checkfile)
    for fault in faults:
        print(fault)
    if leftovers and mode == 'killed':
        print(f'note: {len(leftovers)} file(s) under other names in the target', file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
