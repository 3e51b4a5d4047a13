"""Writes a copy of the game's data folder with the line prices of a balance proposal, for
metro-sim --resources. Usage: propose-lines.py Q OUT [CONN_DIV] [LINE1_BASE] [LINE1_FACTOR] [LINE2_TICKET]
Q: price growth per line (line i's prices x Q^i); CONN_DIV: connection income of lines 2+ divided by it;
LINE1_BASE: line 1's uTotalTouch; LINE1_FACTOR: line 1's train price factors times it;
LINE2_TICKET: line 2's ticket price (it opens every section at once); LATE_Q: a further growth per line
from BusanKH (index 13) on; EXTRA: "i:f,i:f" a further factor for single lines. Every other file is linked."""
import json, os, sys, shutil
SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
q = float(sys.argv[1]); out = sys.argv[2]; conn_div = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
first_base = int(sys.argv[4]) if len(sys.argv) > 4 else 25
E=['Line1','Line2','Line3','Line4','Line5','Line6','Line7','Line8','Line9','Busan1','Busan2','Busan3','Busan4','BusanKH','BusanDH','Daegu1','Daegu2','Daegu3','Bundang','SinBundang','SuinBundang','Incheon1','Incheon2','GyeonguiJungang','Gyeongchun','Gyeonggang']
shutil.rmtree(out, ignore_errors=True); os.makedirs(out)
for n in os.listdir(SRC):
    if n != "lines": os.symlink(os.path.join(SRC, n), os.path.join(out, n))
os.makedirs(out + "/lines")
TABLES = ["expandPrice", "connectPrice", "screenDoorPrice"]
SCAL = ["basePrice", "basePriceEx", "basePriceAdd", "basePriceExAdd", "stationPrice", "trainExpandPrice"]
for i, e in enumerate(E):
    j = json.load(open(f"{SRC}/lines/{e}.json", encoding="utf-8"))
    p = j["priceData"]; k = q ** i if i else (float(sys.argv[5]) if len(sys.argv) > 5 else 1.0)
    if len(sys.argv) > 7 and i > 12: k *= float(sys.argv[7]) ** (i - 12)
    if len(sys.argv) > 8 and sys.argv[8]:
        extra = dict((int(a), float(b)) for a, b in (x.split(":") for x in sys.argv[8].split(",")))
        k *= extra.get(i, 1.0)
    p["trainPriceFactors"] = [f * k for f in p["trainPriceFactors"]]
    if i == 0: p["uTotalTouch"] = first_base
    vals = [p[s] for s in SCAL] + [v for t in TABLES for v in p[t]]
    if not p["isLargeUnit"] and max(vals) * k > 1e18:
        # switch the tables to units of 10^16
        p["isLargeUnit"] = True
        for s in SCAL: p[s] = max(1, round(p[s] * k / 1e16)) if p[s] else 0
        for t in TABLES: p[t] = [max(1, round(v * k / 1e16)) if v else 0 for v in p[t]]
    else:
        for s in SCAL: p[s] = round(p[s] * k) if not p["isLargeUnit"] else max(1, round(p[s] * k)) if p[s] else 0
        for t in TABLES: p[t] = [round(v * k) if not p["isLargeUnit"] else (max(1, round(v * k)) if v else 0) for v in p[t]]
    if i == 1 and len(sys.argv) > 6:
        p["expandPrice"] = [int(sys.argv[6])] * len(p["expandPrice"])
    if conn_div != 1 and i > 0:
        if p["connectTMLargeUnit"]: p["connectTimeMoney"] = [max(1, round(v / conn_div)) for v in p["connectTimeMoney"]]
        else: p["connectTimeMoney"] = [max(1, round(v / conn_div)) for v in p["connectTimeMoney"]]
    json.dump(j, open(f"{out}/lines/{e}.json", "w", encoding="utf-8"), ensure_ascii=False, indent=2)
