"""Writes small but complete studio models (the .mdl format of the Half-Life engine, version 10):
one bone, one sequence of one frame, one body part with a single textured square, and one 64x64
texture with its 256-colour palette, stored inside the file. The sample game folder and the sample
skins are made of these, so that backing up, installing and restoring move real model files whose
picture differs from one skin to the next.

Layout (little-endian): the 244-byte header, then bones (112 bytes each), sequence groups (104),
sequences (176), the animation offsets (12 per bone), body parts (76), models (112), meshes (20),
vertex and normal bone indices, vertices and normals (3 floats each), the triangle commands (a
strip), textures (80), the skin table (shorts), and the texture's pixels followed by its palette.
"""
import struct

SIZE = 64  # texture width and height in pixels


def _pad(data, align=4):
    return data + b"\0" * (-len(data) % align)


def _name(text, size):
    raw = text.encode("ascii")[: size - 1]
    return raw + b"\0" * (size - len(raw))


def texture_pixels(colour, stripe):
    """A square of `colour` with diagonal stripes of `stripe` and a dark border: palette indices
    0 (colour), 1 (stripe) and 2 (border)."""
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            if x < 2 or y < 2 or x >= SIZE - 2 or y >= SIZE - 2:
                row.append(2)
            elif (x + y) // 8 % 2:
                row.append(1)
            else:
                row.append(0)
        rows.append(bytes(row))
    palette = bytes(colour) + bytes(stripe) + bytes((24, 24, 24)) + b"\0" * (768 - 9)
    return b"".join(rows) + palette


def studio_model(name, colour, stripe=(230, 230, 230)):
    """The bytes of a model whose header carries `name` and whose texture is `colour` with
    stripes of `stripe` (RGB tuples)."""
    half = 8.0
    verts = [(0.0, -half, -half), (0.0, half, -half), (0.0, -half, half), (0.0, half, half)]
    texcoords = [(0, SIZE - 1), (SIZE - 1, SIZE - 1), (0, 0), (SIZE - 1, 0)]

    header_size = 244
    bone = _name("root", 32) + struct.pack("<ii6i6f6f", -1, 0, *([-1] * 6), *([0.0] * 6),
                                           *([1.0] * 6))
    seqgroup = _name("default", 32) + _name("", 64) + struct.pack("<ii", 0, 0)

    off = header_size
    bone_at = off
    off += len(bone)
    seqgroup_at = off
    off += len(seqgroup)
    seq_at = off
    off += 176
    anim_at = off
    anim = b"\0" * 12  # every offset 0: the bone keeps its rest position
    off += len(anim)
    bodypart_at = off
    off += 76
    model_at = off
    off += 112
    mesh_at = off
    off += 20
    vertinfo_at = off
    vertinfo = _pad(bytes(len(verts)))
    off += len(vertinfo)
    norminfo_at = off
    norminfo = _pad(bytes(1))
    off += len(norminfo)
    vert_at = off
    vert_data = b"".join(struct.pack("<3f", *v) for v in verts)
    off += len(vert_data)
    norm_at = off
    norm_data = struct.pack("<3f", -1.0, 0.0, 0.0)
    off += len(norm_data)
    tri_at = off
    strip = struct.pack("<h", len(verts))
    for i, (s, t) in enumerate(texcoords):
        strip += struct.pack("<4h", i, 0, s, t)
    tri_data = _pad(strip + struct.pack("<h", 0))
    off += len(tri_data)
    texture_at = off
    off += 80
    skin_at = off
    skin_data = _pad(struct.pack("<h", 0))
    off += len(skin_data)
    pixels_at = off
    pixels = texture_pixels(colour, stripe)
    off += len(pixels)
    length = off

    bbmin, bbmax = (-1.0, -half, -half), (1.0, half, half)
    header = struct.pack("<ii", 0x54534449, 10) + _name(name, 64) + struct.pack("<i", length)
    header += struct.pack("<15f", 0, 0, 0, *bbmin, *bbmax, *bbmin, *bbmax)
    header += struct.pack(
        "<i" + "i" * 2 * 5 + "iii" + "iii" + "ii" + "ii" + "iiii" + "ii",
        0,  # flags
        1, bone_at, 0, 0, 0, 0, 1, seq_at, 1, seqgroup_at,  # bones, controllers, hitboxes, seqs
        1, texture_at, pixels_at,  # textures
        1, 1, skin_at,  # skin references, families, table
        1, bodypart_at,  # body parts
        0, 0,  # attachments
        0, 0, 0, 0,  # sound table (unused)
        0, 0)  # transitions
    assert len(header) == header_size

    seq = _name("idle", 32) + struct.pack("<f8i", 30.0, 0, 0, 0, 0, 0, 1, 0, 0)
    seq += struct.pack("<ii3fii", 0, 0, 0.0, 0.0, 0.0, 0, 0)
    seq += struct.pack("<6f", *bbmin, *bbmax)
    seq += struct.pack("<ii2i2f2f", 1, anim_at, 0, 0, 0.0, 0.0, 1.0, 1.0)
    seq += struct.pack("<iiiiii", 0, 0, 0, 0, 0, 0)  # blend parent, group, nodes, flags, next
    assert len(seq) == 176

    bodypart = _name("body", 64) + struct.pack("<iii", 1, 0, model_at)
    model = _name("square", 64) + struct.pack("<if10i", 0, half * 1.5, 1, mesh_at, len(verts),
                                              vertinfo_at, vert_at, 1, norminfo_at, norm_at, 0, 0)
    mesh = struct.pack("<5i", 2, tri_at, 0, 1, 0)
    texture = _name("skin.bmp", 64) + struct.pack("<Iiii", 0, SIZE, SIZE, pixels_at)

    data = (header + bone + seqgroup + seq + anim + bodypart + model + mesh + vertinfo + norminfo +
            vert_data + norm_data + tri_data + texture + skin_data + pixels)
    assert len(data) == length
    return data
