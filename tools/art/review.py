"""Review pictures under docs/art/: a contact sheet of every sprite and mocks of the game screen
and its panels, composed only from the generated sprites (plus Noto text where the game shows
text), so a look at them tells whether the set fits together."""

import math
import os
import random

from PIL import Image, ImageDraw

import gfx as g

SCREEN = (1080, 2340)


def _fit(img, w, h):
    k = min(w / img.width, h / img.height, 1.0)
    if k == 1.0:
        return img
    return g.scale_to(img, max(1, int(img.width * k)), max(1, int(img.height * k)))


def contact_sheet(rows, images):
    cell, label_h, cols, pad = 150, 34, 12, 10
    by_folder = {}
    for path, size, _purpose in rows:
        by_folder.setdefault(os.path.dirname(path), []).append((path, size))
    sections = list(by_folder.items())
    head_h = 56
    height = pad
    for _folder, items in sections:
        height += head_h + math.ceil(len(items) / cols) * (cell + label_h) + pad
    width = pad + cols * (cell + pad)
    sheet = Image.new("RGBA", (width, height), g.hexc("f4ead8"))
    d = ImageDraw.Draw(sheet)
    f_head = g.font(g.BOLD, 30)
    f_lab = g.font(g.REGULAR, 13)
    y = pad
    for folder, items in sections:
        d.text((pad, y + 10), f"{folder}/  ({len(items)})", font=f_head, fill=g.hexc("5a2a10"))
        y += head_h
        for i, (path, size) in enumerate(items):
            x = pad + (i % cols) * (cell + pad)
            yy = y + (i // cols) * (cell + label_h)
            # checker behind, so transparent parts read as transparent
            for cy in range(0, cell, 15):
                for cx in range(0, cell, 15):
                    shade = (232, 224, 210, 255) if (cx + cy) // 15 % 2 else (244, 238, 228, 255)
                    d.rectangle((x + cx, yy + cy, x + cx + 14, yy + cy + 14), fill=shade)
            img = _fit(images[path], cell - 8, cell - 8)
            sheet.alpha_composite(img, (x + (cell - img.width) // 2, yy + (cell - img.height) // 2))
            name = os.path.basename(path)[:-4]
            if len(name) > 22:
                name = name[:21] + "\u2026"
            d.text((x + cell / 2, yy + cell + 4), name, font=f_lab, fill=g.hexc("3a2414"), anchor="ma")
            d.text((x + cell / 2, yy + cell + 18), f"{size[0]}x{size[1]}", font=f_lab, fill=g.hexc("8a6a50"),
                   anchor="ma")
        y += math.ceil(len(items) / cols) * (cell + label_h) + pad
    return sheet


def nine_slice(img, border, w, h):
    """Stretches a sliced sprite to w x h keeping its corners (border in pixels, all sides)."""
    b = border
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs_src = [0, b, img.width - b, img.width]
    ys_src = [0, b, img.height - b, img.height]
    xs_dst = [0, b, w - b, w]
    ys_dst = [0, b, h - b, h]
    for i in range(3):
        for j in range(3):
            piece = img.crop((xs_src[i], ys_src[j], xs_src[i + 1], ys_src[j + 1]))
            dw, dh = xs_dst[i + 1] - xs_dst[i], ys_dst[j + 1] - ys_dst[j]
            if dw > 0 and dh > 0:
                out.alpha_composite(piece.resize((dw, dh), Image.BICUBIC), (xs_dst[i], ys_dst[j]))
    return out


def _put(canvas, img, cx, cy, scale=1.0, angle=0.0, opacity=1.0):
    if scale != 1.0:
        img = g.scale_to(img, max(1, int(img.width * scale)), max(1, int(img.height * scale)))
    if angle:
        img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
    if opacity < 1.0:
        img = img.copy()
        img.putalpha(img.getchannel("A").point(lambda v: int(v * opacity)))
    canvas.alpha_composite(img, (int(cx - img.width / 2), int(cy - img.height / 2)))


def _text(canvas, s, cx, cy, size, fill=(255, 255, 255, 255), anchor="mm", stroke=0, stroke_fill=None):
    d = ImageDraw.Draw(canvas)
    d.text((cx, cy), s, font=g.font(g.BOLD, size), fill=fill, anchor=anchor, stroke_width=stroke,
           stroke_fill=stroke_fill)


def _tinted(img, rgb, opacity):
    out = Image.new("RGBA", img.size, rgb + (0,))
    out.putalpha(img.getchannel("A").point(lambda v: int(v * opacity)))
    return out


def _digit_row(screen, images, value, cx, cy, cells=12):
    length = len(value)
    scale = min(1.1 / length * cells, 2.5)
    w, h = 64 * scale, 96 * scale
    x0 = cx - w * length / 2
    for i, ch in enumerate(value):
        top = images[f"sprites/digits/top_{ch}.png"]
        bot = images[f"sprites/digits/bottom_{ch}.png"]
        x = x0 + i * w
        tw, th = int(w), int(h / 2)
        screen.alpha_composite(g.scale_to(top, tw, th), (int(x), int(cy - th)))
        if i == length - 1:  # the last cell is mid-scramble
            sc = images["sprites/digits/scramble_1.png"]
            screen.alpha_composite(g.scale_to(sc, tw, 2 * th), (int(x), int(cy - th)))
        else:
            screen.alpha_composite(g.scale_to(bot, tw, th), (int(x), int(cy)))


def mock_game_screen(images):
    rnd = random.Random(4)
    W, H = SCREEN
    s = images["sprites/game/bg.png"].copy()
    note = images["sprites/money/banknote_1.png"]
    # falling notes in the background
    for k in range(7):
        img = images[f"sprites/money/banknote_{1 + k % 3}.png"]
        _put(s, img, rnd.randint(40, 1040), rnd.randint(620, 2200), 0.1 * rnd.uniform(0.9, 1.5),
             rnd.randint(0, 179))
    # the red pulse of a fast swipe
    s.alpha_composite(_tinted(g.scale_to(images["sprites/game/red_mask.png"], W, H), (255, 0, 0), 0.3))
    # balance board and digits
    board = nine_slice(images["sprites/digits/row_board.png"], 60, 1020, 300)
    s.alpha_composite(board, (30, 130))
    _digit_row(s, images, "1234567", 540, 278)
    _put(s, images["sprites/ui/gear_button.png"], 990, 70, 0.8)
    # tap value and income
    _put(s, images["sprites/ui/plate_tap.png"], 290, 520)
    _text(s, "$5", 340, 518, 52)
    _put(s, images["sprites/ui/plate_income.png"], 790, 520)
    _text(s, "$1.20/sec", 840, 518, 46)
    # the stack
    _put(s, images["sprites/money/stack_shadow.png"], 540, 1965)
    _put(s, images["sprites/money/stack_edge.png"], 540, 1905)
    _put(s, note, 540, 1270)
    _put(s, images["imgs/En/P1/Coin.png"], 735, 790)
    # the note that was just swiped, flying off to the right
    _put(s, images["sprites/money/banknote_2.png"], 930, 700, 0.8, -16, 0.5)
    _put(s, images["sprites/combo/3.png"], 250, 980)
    _put(s, images["sprites/combo/4.png"], 850, 1300, 0.75)
    _put(s, images["sprites/ui/hand_hint.png"], 640, 1700)
    # toast
    toast = nine_slice(images["sprites/ui/toast_bg.png"], 54, 700, 110)
    s.alpha_composite(toast, (190, 1180))
    _text(s, "Not enough money!", 540, 1235, 42)
    # entrance toggles
    _put(s, images["sprites/entrance/business_on.png"], 200, 2190)
    _put(s, images["sprites/entrance/finantial_off.png"], 880, 2190)
    return g.scale_to(s, W * 3 // 5, H * 3 // 5)


def _row(s, images, x, y, icon, name, level, price, gain, state, pips=3):
    row = images["sprites/panel/row_bg.png"]
    s.alpha_composite(row, (x, y))
    _put(s, images["sprites/panel/icon_bg.png"], x + 100, y + 96)
    _put(s, images[icon], x + 100, y + 94)
    _text(s, name, x + 196, y + 52, 40, fill=g.hexc("5a2a10"), anchor="lm")
    _put(s, images["sprites/panel/level_bg.png"], x + 40, y + 40, 0.8)
    _text(s, str(level), x + 40, y + 42, 32)
    if pips:
        for k in range(pips):
            on = "on" if k < level else "off"
            _put(s, images[f"sprites/panel/pip_{on}.png"], x + 214 + k * 46, y + 148)
    if gain:
        gb = nine_slice(images["sprites/panel/gain_bg.png"], 30, 290, 64)
        s.alpha_composite(gb, (x + 360 if pips else x + 196, y + 116))
        _text(s, gain, x + 520 if pips else x + 356, y + 148, 32, fill=g.hexc("1d5a22"))
    btn = images[f"sprites/panel/price_{state}.png"]
    _put(s, btn, x + 810, y + 96)
    _text(s, price, x + 810, y + 90, 40, stroke=3, stroke_fill=g.hexc("3a2414"))


def _panel_screen(images, kind):
    W, H = SCREEN
    s = images["sprites/game/bg.png"].copy()
    _put(s, images["sprites/money/banknote_1.png"], 540, 1270)
    shade = Image.new("RGBA", (W, H), (40, 10, 10, 110))
    s.alpha_composite(shade)
    if kind == "settings":
        body = nine_slice(images["sprites/settings/panel.png"], 100, 940, 1300)
        s.alpha_composite(body, (70, 520))
        _put(s, images["sprites/panel/header.png"], 540, 540)
        _text(s, "Settings", 540, 526, 60, stroke=4, stroke_fill=g.hexc("5a0f14"))
        _put(s, images["sprites/ui/close_button.png"], 960, 560)
        y = 720
        for icon, label, on in (("music", "Music", True), ("effects", "Sound", True), ("vibration", "Vibration", False)):
            _put(s, images[f"sprites/settings/icon_{icon}.png"], 190, y)
            _text(s, label, 260, y, 44, fill=g.hexc("2b3a5c"), anchor="lm")
            _put(s, images[f"sprites/settings/switch_{'on' if on else 'off'}.png"], 860, y)
            if icon != "vibration":
                track = nine_slice(images["sprites/settings/slider_track.png"], 22, 640, 48)
                fill = nine_slice(images["sprites/settings/slider_fill.png"], 22, 420 if icon == "music" else 560, 48)
                s.alpha_composite(track, (220, y + 70))
                s.alpha_composite(fill, (220, y + 70))
                _put(s, images["sprites/settings/slider_handle.png"], 220 + fill.width, y + 94)
                y += 200
            else:
                y += 130
        _put(s, images["sprites/settings/icon_language.png"], 190, y)
        _text(s, "Language", 260, y, 44, fill=g.hexc("2b3a5c"), anchor="lm")
        frame = nine_slice(images["sprites/settings/dropdown_frame.png"], 40, 780, 104)
        s.alpha_composite(frame, (150, y + 60))
        _text(s, "English", 190, y + 110, 42, fill=g.hexc("2b3a5c"), anchor="lm")
        _put(s, images["sprites/settings/dropdown_arrow.png"], 880, y + 110)
        lst = nine_slice(images["sprites/settings/dropdown_list.png"], 40, 780, 330)
        s.alpha_composite(lst, (150, y + 170))
        for k, name in enumerate(("English", "日本", "泰国")):
            if k == 0:
                item = nine_slice(images["sprites/settings/dropdown_item.png"], 30, 740, 88)
                s.alpha_composite(item, (170, y + 190))
                _put(s, images["sprites/settings/check.png"], 860, y + 234)
            d = ImageDraw.Draw(s)
            d.text((200, y + 234 + k * 96), name, font=g.font("Noto Sans CJK SC:bold", 40), fill=g.hexc("2b3a5c"),
                   anchor="lm")
        return s
    body = nine_slice(images["sprites/panel/frame.png"], 100, 1040, 1500)
    s.alpha_composite(body, (20, 700))
    _put(s, images["sprites/panel/header.png"], 540, 720)
    title = "Business" if kind == "business" else "Financial"
    _text(s, title, 540, 706, 60, stroke=4, stroke_fill=g.hexc("5a0f14"))
    _put(s, images["sprites/ui/close_button.png"], 990, 740)
    if kind == "business":
        rows = [("00_money_under_the_pillow", "Money under the pillow", 3, "Max", None, "max"),
                ("01_wallet", "Wallet", 1, "$9.57K", "$20/tap", "on"),
                ("02_box_of_money", "Box of money", 0, "$95.8K", "$100/tap", "off"),
                ("03_coffee_machine", "Coffee machine", 0, "$1.91M", "$1K/tap", "off"),
                ("04_old_taxi", "Old taxi", 0, "$28.7M", "$10K/tap", "off"),
                ("05_jewelry", "Jewelry", 0, "$383M", "$100K/tap", "off")]
        folder, pips = "business", 3
    else:
        rows = [("00_gangsters", "Gangsters", 2, "$7.44K", "$0.40/sec", "on"),
                ("01_card_shark", "Card shark", 1, "$2.25K", "$0.70/sec", "on"),
                ("02_outlet", "Outlet", 0, "$1.75K", "$1.40/sec", "off"),
                ("03_shop", "Shop", 0, "$12.5K", "$4.20/sec", "off"),
                ("04_restaurant", "Restaurant", 0, "$61.2K", "$8.40/sec", "off"),
                ("05_brokerage", "Brokerage", 0, "$243K", "$42/sec", "off")]
        folder, pips = "finantial", 0
    y = 840
    for k, (icon, name, level, price, gain, state) in enumerate(rows):
        _row(s, images, 60, y, f"sprites/icons/{folder}/{icon}.png", name, level, price, gain, state, pips)
        if (kind == "business" and k >= 3) or (kind != "business" and k >= 3):
            s.alpha_composite(images["sprites/panel/lock.png"], (60, y))
        y += 212
    _put(s, images[f"sprites/entrance/business_{'on' if kind == 'business' else 'off'}.png"], 200, 2190)
    _put(s, images[f"sprites/entrance/finantial_{'on' if kind != 'business' else 'off'}.png"], 880, 2190)
    return s


def mock_panels(images):
    W, H = SCREEN
    out = Image.new("RGBA", (W * 3 + 80, H + 40), g.hexc("f4ead8"))
    for k, kind in enumerate(("business", "finantial", "settings")):
        out.alpha_composite(_panel_screen(images, kind), (20 + k * (W + 20), 20))
    return g.scale_to(out, out.width * 2 // 5, out.height * 2 // 5)
