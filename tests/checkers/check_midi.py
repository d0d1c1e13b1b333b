#!/usr/bin/python3
"""Independent strict check of one Standard MIDI File.

Usage:  /usr/bin/python3 check_midi.py FILE

Reads FILE twice, independently of the C++ writer:
  * with mido (Debian's python3-mido), MidiFile(clip=False), every Python
    warning turned into an error;
  * with a byte walk of its own that checks what mido lets pass: the MThd
    length is 6, the format is 0 or 1 (format 0 has one track), the number of
    MTrk chunks matches the header, every track's events end exactly at its
    chunk length, every delta is a minimal variable-length number of at most
    four bytes, data bytes are below 0x80, the end-of-track meta event is each
    track's last event and appears nowhere else, and the file ends exactly
    after the last track chunk.
The notes both readers find must agree.

The byte walk also checks that tempo meta events hold 3 bytes and time
signatures 4.

On success prints JSON on stdout and exits 0:
  {"format": 0|1, "ticksPerQuarter": N,
   "tracks": [{"notes": [{"tick": absolute, "type": "noteOn"|"noteOff",
                          "channel": 0-15, "note": 0-127, "velocity": 0-127}, ...],
               "events": [every other event the writers use, see below],
               "endTick": absolute tick of the end-of-track event}, ...]}
Notes are listed in file order; a note-on with velocity 0 stays "noteOn".
"events" lists, in file order, with "tick" and "type" first:
  polyPressure     channel, note, pressure
  controlChange    channel, controller, value
  programChange    channel, program
  channelPressure  channel, pressure
  pitchBend        channel, value (0-16383, 8192 is the centre)
  tempo            microsecondsPerQuarter
  timeSignature    numerator, denominator, clocksPerClick, thirtySecondsPerQuarter
  trackName        text (the bytes read as Latin-1)
Other meta events and system exclusive events are checked but not listed.
On any problem prints the problems on stderr and exits 1 (2 for bad usage).
Any test that writes a MIDI file (sequence writers, KSEQ, Kxx) can run this
and compare the "tracks" note for note.
"""

import json
import sys
import warnings

import mido


class Problem(Exception):
    pass


def read_u32(data, pos):
    if pos + 4 > len(data):
        raise Problem(f"truncated 32-bit field at offset {pos}")
    return int.from_bytes(data[pos:pos + 4], "big")


def read_vlq(data, pos, end):
    start = pos
    value = 0
    while True:
        if pos >= end:
            raise Problem(f"variable-length number at offset {start} runs past its chunk")
        byte = data[pos]
        pos += 1
        if pos - start == 1 and byte == 0x80:
            raise Problem(f"variable-length number at offset {start} is not minimal")
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            break
        if pos - start >= 4:
            raise Problem(f"variable-length number at offset {start} is longer than four bytes")
    return value, pos


CHANNEL_DATA_LENGTHS = {0x8: 2, 0x9: 2, 0xA: 2, 0xB: 2, 0xC: 1, 0xD: 1, 0xE: 2}


def channel_event(tick, kind, channel, values):
    """A channel message other than a note, as the output lists it."""
    if kind == 0xA:
        return {"tick": tick, "type": "polyPressure", "channel": channel, "note": values[0],
                "pressure": values[1]}
    if kind == 0xB:
        return {"tick": tick, "type": "controlChange", "channel": channel, "controller": values[0],
                "value": values[1]}
    if kind == 0xC:
        return {"tick": tick, "type": "programChange", "channel": channel, "program": values[0]}
    if kind == 0xD:
        return {"tick": tick, "type": "channelPressure", "channel": channel, "pressure": values[0]}
    return {"tick": tick, "type": "pitchBend", "channel": channel, "value": values[0] | (values[1] << 7)}


def walk_track(data, pos, end):
    """Notes and other events of one track chunk body data[pos:end], checked byte by byte."""
    notes = []
    events = []
    tick = 0
    running = None
    end_of_track_tick = None
    while pos < end:
        if end_of_track_tick is not None:
            raise Problem(f"event after end-of-track at offset {pos}")
        delta, pos = read_vlq(data, pos, end)
        tick += delta
        if pos >= end:
            raise Problem(f"event at offset {pos} runs past its chunk")
        status = data[pos]
        if status >= 0x80:
            pos += 1
        elif running is None:
            raise Problem(f"data byte without a status at offset {pos}")
        else:
            status = running
        if status == 0xFF:
            if pos >= end:
                raise Problem(f"meta event at offset {pos} runs past its chunk")
            kind = data[pos]
            length, pos = read_vlq(data, pos + 1, end)
            if pos + length > end:
                raise Problem(f"meta event at offset {pos} runs past its chunk")
            body = data[pos:pos + length]
            if kind == 0x2F:
                if length != 0:
                    raise Problem("end-of-track with a non-zero length")
                end_of_track_tick = tick
            elif kind == 0x51:
                if length != 3:
                    raise Problem(f"tempo meta event of length {length} at offset {pos}")
                events.append({"tick": tick, "type": "tempo",
                               "microsecondsPerQuarter": int.from_bytes(body, "big")})
            elif kind == 0x58:
                if length != 4:
                    raise Problem(f"time-signature meta event of length {length} at offset {pos}")
                events.append({"tick": tick, "type": "timeSignature", "numerator": body[0],
                               "denominator": 2 ** body[1], "clocksPerClick": body[2],
                               "thirtySecondsPerQuarter": body[3]})
            elif kind == 0x03:
                events.append({"tick": tick, "type": "trackName", "text": bytes(body).decode("latin-1")})
            pos += length
            continue
        if status in (0xF0, 0xF7):
            length, pos = read_vlq(data, pos, end)
            if pos + length > end:
                raise Problem(f"sysex event at offset {pos} runs past its chunk")
            pos += length
            running = None
            continue
        if status >= 0xF0:
            raise Problem(f"system message {status:02X} inside a track")
        running = status
        count = CHANNEL_DATA_LENGTHS[status >> 4]
        if pos + count > end:
            raise Problem(f"channel message at offset {pos} runs past its chunk")
        values = data[pos:pos + count]
        if any(v >= 0x80 for v in values):
            raise Problem(f"data byte above 7F at offset {pos}")
        pos += count
        kind = status >> 4
        channel = status & 0x0F
        if kind in (0x8, 0x9):
            notes.append({
                "tick": tick,
                "type": "noteOn" if kind == 0x9 else "noteOff",
                "channel": channel,
                "note": values[0],
                "velocity": values[1],
            })
        else:
            events.append(channel_event(tick, kind, channel, values))
    if end_of_track_tick is None:
        raise Problem("track without end-of-track")
    return notes, events, end_of_track_tick


def walk_file(data):
    if data[:4] != b"MThd":
        raise Problem("file does not begin with MThd")
    if read_u32(data, 4) != 6:
        raise Problem("MThd length is not 6")
    if len(data) < 14:
        raise Problem("MThd chunk truncated")
    fmt = int.from_bytes(data[8:10], "big")
    track_count = int.from_bytes(data[10:12], "big")
    division = int.from_bytes(data[12:14], "big")
    if fmt not in (0, 1):
        raise Problem(f"format {fmt} is neither 0 nor 1")
    if fmt == 0 and track_count != 1:
        raise Problem(f"format 0 with {track_count} tracks")
    if division == 0 or division & 0x8000:
        raise Problem(f"division {division} is not a ticks-per-quarter value")
    pos = 14
    tracks = []
    for index in range(track_count):
        if data[pos:pos + 4] != b"MTrk":
            raise Problem(f"track {index}: no MTrk at offset {pos}")
        length = read_u32(data, pos + 4)
        start = pos + 8
        if start + length > len(data):
            raise Problem(f"track {index}: chunk length {length} runs past the end of the file")
        notes, events, end_tick = walk_track(data, start, start + length)
        tracks.append({"notes": notes, "events": events, "endTick": end_tick})
        pos = start + length
    if pos != len(data):
        raise Problem(f"{len(data) - pos} byte(s) after the last track chunk")
    return {"format": fmt, "ticksPerQuarter": division, "tracks": tracks}


MIDO_EVENTS = {
    "polytouch": lambda tick, m: {"tick": tick, "type": "polyPressure", "channel": m.channel,
                                  "note": m.note, "pressure": m.value},
    "control_change": lambda tick, m: {"tick": tick, "type": "controlChange", "channel": m.channel,
                                       "controller": m.control, "value": m.value},
    "program_change": lambda tick, m: {"tick": tick, "type": "programChange", "channel": m.channel,
                                       "program": m.program},
    "aftertouch": lambda tick, m: {"tick": tick, "type": "channelPressure", "channel": m.channel,
                                   "pressure": m.value},
    "pitchwheel": lambda tick, m: {"tick": tick, "type": "pitchBend", "channel": m.channel,
                                   "value": m.pitch + 8192},
    "set_tempo": lambda tick, m: {"tick": tick, "type": "tempo", "microsecondsPerQuarter": m.tempo},
    "time_signature": lambda tick, m: {"tick": tick, "type": "timeSignature", "numerator": m.numerator,
                                       "denominator": m.denominator, "clocksPerClick": m.clocks_per_click,
                                       "thirtySecondsPerQuarter": m.notated_32nd_notes_per_beat},
    "track_name": lambda tick, m: {"tick": tick, "type": "trackName", "text": m.name},
}


def read_with_mido(path):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        midi = mido.MidiFile(path, clip=False)
    tracks = []
    for track in midi.tracks:
        notes = []
        events = []
        tick = 0
        end_tick = None
        for message in track:
            tick += message.time
            if message.type in ("note_on", "note_off"):
                notes.append({
                    "tick": tick,
                    "type": "noteOn" if message.type == "note_on" else "noteOff",
                    "channel": message.channel,
                    "note": message.note,
                    "velocity": message.velocity,
                })
            elif message.type == "end_of_track":
                end_tick = tick
            elif message.type in MIDO_EVENTS:
                events.append(MIDO_EVENTS[message.type](tick, message))
        tracks.append({"notes": notes, "events": events, "endTick": end_tick})
    return {"format": midi.type, "ticksPerQuarter": midi.ticks_per_beat, "tracks": tracks}


def main(argv):
    if len(argv) != 2:
        print("usage: check_midi.py FILE", file=sys.stderr)
        return 2
    path = argv[1]
    try:
        with open(path, "rb") as handle:
            data = handle.read()
    except OSError as error:
        print(f"check_midi: cannot read {path}: {error}", file=sys.stderr)
        return 2
    try:
        walked = walk_file(data)
    except Problem as problem:
        print(f"check_midi: {path}: {problem}", file=sys.stderr)
        return 1
    try:
        read = read_with_mido(path)
    except Exception as error:  # mido raises assorted types on bad data
        print(f"check_midi: {path}: mido: {type(error).__name__}: {error}", file=sys.stderr)
        return 1
    if read != walked:
        print(f"check_midi: {path}: mido and the byte walk disagree", file=sys.stderr)
        return 1
    print(json.dumps(walked, indent=2))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
