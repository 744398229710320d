"""The game's screenshots read back, in Python's standard library: 8-bit RGB or RGBA PNGs, as `screenshot`
writes them."""
import struct
import zlib


class Picture:
    def __init__(self, path):
        data = open(path, "rb").read()
        assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
        at, idat = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                assert depth == 8 and colour in (2, 6) and not interlace, f"{path}: not 8-bit RGB(A)"
                self.channels = 4 if colour == 6 else 3
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        raw, stride, n = zlib.decompress(idat), self.width * self.channels, self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b, c = prev[i], prev[i - n] if i >= n else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(line)
            prev = line
        self.rows = rows

    def at(self, x, y):
        """(r, g, b) at pixel x, y from the top left."""
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])

    def box(self, x0, y0, x1, y1):
        """Every pixel of the box, row by row."""
        return [self.at(x, y) for y in range(max(0, y0), min(self.height, y1))
                for x in range(max(0, x0), min(self.width, x1))]
