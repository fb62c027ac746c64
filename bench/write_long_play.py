# Writes a play of FRAMES frames to PATH: 210 values a frame, twelve skaters on fractional
# positions, the rest whole numbers and booleans. The positions have four decimals, or with
# --exact every digit of the double, as the app writes a play recorded in it.
#
#   python3 bench/write_long_play.py FRAMES PATH [--exact]
import sys

frames, path = int(sys.argv[1]), sys.argv[2]
exact = sys.argv[3:] == ["--exact"]


def position(v):
    return v if exact else round(v, 4)


with open(path, "w") as f:
    f.write('{"name":"Long play","description":"","field":1,"playerstyle":1,"showOffence":true,'
            '"showDefense":true,"lines":[4,6,7,3,5,8,2,2,2,2,2,26,24,25,23,27,28,22,22,22,22,22],"players":[')
    for i in range(frames):
        v = []
        for k in range(22):
            on = k % 11 < 6
            v += [0, position(300 + k * 20 + i / 7) if on else 0, position(200 + k * 9 + i / 11) if on else 0, 0,
                  "true" if on else "false"]
        for b in range(10):
            v += [0, 512, 384, "true", 0] if b == 0 else [0, 0, 0, "false", 0]
        for j in range(10):
            v += [125 + 75 * j, 256, "true" if j < 3 else "false", 0, 0]
        f.write(("," if i else "") + ",".join(map(str, v)))
    f.write("]}")
