#!/usr/bin/env python3
"""Makes the fonts the browser build packs: the Latin, Cyrillic, Vietnamese and Arabic face and the one of the
mathematical alphabets whole (typed nicknames need them), and the Chinese face cut down to the characters the game can show, which are the ones in
its content and in the texts its code writes; or, with --fallback, the fallback the page fetches from its own
origin when a typed text holds a character the packed fonts lack: the whole Chinese face, with its kana and
Hangul. Usage: web-fonts.py SOURCE_DIR OUT_DIR | web-fonts.py --fallback OUT_FILE"""
import pathlib
import shutil
import subprocess
import sys

LATIN = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
MATHS = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf")
CHINESE = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
CHINESE_INDEX = 2  # the collection's Simplified Chinese face, the one fontconfig picks for zh-cn
TEXT_FOLDERS = ["content", "app", "bridge", "fighter", "match", "menu", "presentation", "platform"]
TEXT_SUFFIXES = {".json", ".cpp", ".h"}


def shown_characters(source: pathlib.Path) -> str:
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder in TEXT_FOLDERS:
        for path in sorted((source / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
    return "".join(sorted(chars))


def chinese_face(out: pathlib.Path, *how: str) -> None:
    subprocess.run(["pyftsubset", str(CHINESE), f"--font-number={CHINESE_INDEX}", *how, f"--output-file={out}",
                    "--layout-features=*", "--no-hinting"], check=True)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    for font in (LATIN, CHINESE, MATHS):
        if not font.is_file():
            print(f"web-fonts: {font} is missing: run scripts/install-deps.sh", file=sys.stderr)
            return 1
    if sys.argv[1] == "--fallback":
        out = pathlib.Path(sys.argv[2])
        out.parent.mkdir(parents=True, exist_ok=True)
        chinese_face(out, "--unicodes=*")
        return 0
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(LATIN, out / "latin.ttf")
    shutil.copyfile(MATHS, out / "maths.ttf")
    text = out / "chinese-characters.txt"
    text.write_text(shown_characters(source), encoding="utf-8")
    chinese_face(out / "chinese.otf", f"--text-file={text}")
    text.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
