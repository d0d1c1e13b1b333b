#!/usr/bin/python3
"""Independent check of a TG77 voice SysEx bank (.syx).

Usage:  /usr/bin/python3 check_syx.py FILE

Reads FILE with mido (Debian's python3-mido) and checks, independently of
the C++ exporter:
  * mido reads every F0 ... F7 frame of the file as a sysex message, and the
    messages laid back to back are the whole file, byte for byte (nothing
    dropped, nothing between frames);
  * each frame is a Yamaha voice bulk dump: 43, device 0, format 7A, a byte
    count equal to the body length, a body beginning "LM  8101VC", and the
    Yamaha checksum: the 7-bit sum of body and checksum byte is a multiple
    of 128.
On success prints JSON on stdout and exits 0:
  {"frameCount": N, "frames": [{"length": frame bytes, "checksum": byte}, ...]}
On any problem prints the problems on stderr and exits 1 (2 for bad usage).
"""

import json
import sys

import mido

MARKER = b"LM  8101VC"


def check_frame(index, data):
    """data: the message's bytes without F0 and F7."""
    problems = []
    if len(data) < 6:
        return ["frame %d: only %d data bytes" % (index, len(data))]
    if data[0] != 0x43 or data[1] != 0x00 or data[2] != 0x7A:
        problems.append("frame %d: header %s is not 43 00 7A" % (index, bytes(data[:3]).hex(" ")))
    body = data[5:-1]
    count = data[3] * 128 + data[4]
    if count != len(body):
        problems.append("frame %d: byte count %d but body of %d bytes" % (index, count, len(body)))
    if bytes(body[: len(MARKER)]) != MARKER:
        problems.append("frame %d: body does not begin with LM  8101VC" % index)
    if (sum(body) + data[-1]) % 128 != 0:
        problems.append("frame %d: checksum %02X does not hold" % (index, data[-1]))
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as infile:
        raw = infile.read()
    messages = mido.read_syx_file(sys.argv[1])
    problems = []
    if not messages:
        problems.append("no sysex frame read")
    rebuilt = b"".join(bytes(message.bin()) for message in messages)
    if rebuilt != raw:
        problems.append(
            "mido read %d frames covering %d bytes of a %d-byte file" % (len(messages), len(rebuilt), len(raw))
        )
    frames = []
    for index, message in enumerate(messages):
        data = list(message.data)
        problems.extend(check_frame(index, data))
        frames.append({"length": len(data) + 2, "checksum": data[-1] if data else None})
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    print(json.dumps({"frameCount": len(messages), "frames": frames}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
