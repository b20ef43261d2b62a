#!/usr/bin/env python3
"""Writes the demo's sample activity files (data/sample_run.gpx, data/sample_ride.tcx and
data/sample_walk.fit): a run around Monas, a ride along Sudirman and a walk in a park, as a
watch or a phone application would export them."""
import math
import pathlib
import struct
from datetime import datetime, timedelta, timezone

DATA = pathlib.Path(__file__).resolve().parent / "data"
START = datetime(2026, 12, 20, 6, 0, 0, tzinfo=timezone.utc) - timedelta(hours=7)


def loop(lat, lng, radius_m, n):
    for i in range(n):
        a = 2 * math.pi * i / n
        yield lat + radius_m * math.sin(a) / 111000.0, lng + radius_m * math.cos(a) / 110000.0


def gpx():
    pts = []
    for i, (lat, lng) in enumerate(loop(-6.1754, 106.8272, 420, 360)):
        t = (START + timedelta(seconds=3 * i)).strftime("%Y-%m-%dT%H:%M:%SZ")
        ele = 8 + 2 * math.sin(i / 20)
        pts.append(f'      <trkpt lat="{lat:.7f}" lon="{lng:.7f}"><ele>{ele:.1f}</ele>'
                   f'<time>{t}</time><extensions><hr>{140 + i % 20}</hr></extensions></trkpt>')
    body = "\n".join(pts)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gpx version="1.1" creator="Jam Lari Contoh" xmlns="http://www.topografix.com/GPX/1/1">\n'
            '  <trk>\n    <name>Lari pagi Monas</name>\n    <type>running</type>\n    <trkseg>\n'
            f'{body}\n    </trkseg>\n  </trk>\n</gpx>\n')


def tcx():
    pts = []
    dist = 0.0
    prev = None
    for i in range(300):
        lat, lng = -6.2297 + i * 0.00025, 106.8088 + i * 0.00008
        if prev:
            dist += math.hypot((lat - prev[0]) * 111000, (lng - prev[1]) * 110000)
        prev = (lat, lng)
        t = (START + timedelta(seconds=4 * i)).strftime("%Y-%m-%dT%H:%M:%SZ")
        pts.append(f'<Trackpoint><Time>{t}</Time><Position><LatitudeDegrees>{lat:.7f}'
                   f'</LatitudeDegrees><LongitudeDegrees>{lng:.7f}</LongitudeDegrees></Position>'
                   f'<AltitudeMeters>{12 + i % 5}</AltitudeMeters><DistanceMeters>{dist:.1f}'
                   f'</DistanceMeters><HeartRateBpm><Value>{128 + i % 15}</Value></HeartRateBpm>'
                   '</Trackpoint>')
    start = START.strftime("%Y-%m-%dT%H:%M:%SZ")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">\n'
            f'<Activities><Activity Sport="Biking"><Id>{start}</Id>\n'
            f'<Lap StartTime="{start}"><TotalTimeSeconds>1196</TotalTimeSeconds>'
            f'<DistanceMeters>{dist:.1f}</DistanceMeters><Calories>310</Calories><Track>\n'
            + "\n".join(pts) +
            '\n</Track></Lap><Creator><Name>Sepeda Contoh</Name></Creator></Activity></Activities>\n'
            '</TrainingCenterDatabase>\n')


FIT_EPOCH = datetime(1989, 12, 31, tzinfo=timezone.utc)


def fit():
    def semis(deg):
        return int(round(deg * (2 ** 31) / 180))

    out = bytearray()
    # file_id: type (0, enum), manufacturer (1, uint16)
    out += bytes([0x40, 0, 0]) + struct.pack("<HB", 0, 2) + bytes([0, 1, 0, 1, 2, 132])
    out += bytes([0x00, 4]) + struct.pack("<H", 1)
    # record: timestamp, position_lat, position_long, heart_rate, altitude
    out += bytes([0x41, 0, 0]) + struct.pack("<HB", 20, 5)
    out += bytes([253, 4, 134, 0, 4, 133, 1, 4, 133, 3, 1, 2, 2, 2, 132])
    t0 = int((START - FIT_EPOCH).total_seconds())
    points = list(loop(-6.3020, 106.8950, 260, 240))
    for i, (lat, lng) in enumerate(points):
        out += bytes([0x01]) + struct.pack("<IiiBH", t0 + 5 * i, semis(lat), semis(lng),
                                           95 + i % 10, int((20 + 500) * 5))
    # session: timestamp, start_time (2), sport (5), total_elapsed_time (7), total_timer_time (8),
    # total_distance (9), total_calories (11)
    out += bytes([0x42, 0, 0]) + struct.pack("<HB", 18, 7)
    out += bytes([253, 4, 134, 2, 4, 134, 5, 1, 0, 7, 4, 134, 8, 4, 134, 9, 4, 134, 11, 2, 132])
    total = 5 * len(points)
    out += bytes([0x02]) + struct.pack("<IIBIIIH", t0 + total, t0, 11, total * 1000, total * 1000,
                                       163000, 92)
    header = struct.pack("<BBHI4sH", 14, 0x20, 2132, len(out), b".FIT", 0)
    return header + bytes(out) + b"\x00\x00"


(DATA / "sample_run.gpx").write_text(gpx())
(DATA / "sample_ride.tcx").write_text(tcx())
(DATA / "sample_walk.fit").write_bytes(fit())
