#!/usr/bin/env python3
"""Formats outputs of bench_scale as the tables of bench/scale_figures.md.

Each figure line of bench_scale gives the first press (one run), the press to
the window's last paint (median of the run's rounds, its range), the handler
and the paint, the bare replay (median, range) and the ratio of the press to
the bare replay. Several runs give the median of their figures (each run's
figures are already medians of its rounds) and the range of the runs' medians.

    bench/scale_table.py --n1 a12.txt b12.txt --n10 a120.txt b120.txt > tables.md
    bench/scale_table.py --runs out-*.txt > reruns.md

--runs: one table per engine and platform (the platform is the word after
"scale-" in the file's name when it has one, e.g. scale-xcb-sqlite-1.txt),
with the load averages the runs printed.
"""
import os
import re
import statistics
import sys

NUMBER_RANGE = re.compile(r"^\s*([-0-9.]+)\s*\(\s*([-0-9.]+)\s*-\s*([-0-9.]+)\s*\)\s*$")


def number(text):
    text = text.strip()
    return None if text in ("-", "") else float(text)


def read(path):
    rows = {}
    loads = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("load average"):
            loads.append(line.split(":", 1)[1].split()[0])
            continue
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != 10 or parts[0] not in ("SQLite", "PostgreSQL") or parts[1] == "figure":
            continue
        engine, what, first, total, handler, paint, bare, ratio, stmts, nrows = parts
        t, b = NUMBER_RANGE.match(total), NUMBER_RANGE.match(bare)
        if not t or not b:
            continue
        rows[(engine, what)] = {
            "first": number(first), "total": float(t.group(1)), "handler": float(handler),
            "paint": float(paint), "bare": float(b.group(1)), "ratio": float(ratio),
            "stmts": int(stmts), "rows": int(nrows),
        }
    return rows, loads


def combine(paths):
    runs = [read(p)[0] for p in paths]
    keys = list(dict.fromkeys(k for r in runs for k in r))
    out = {}
    for k in keys:
        have = [r[k] for r in runs if k in r]
        merged = {}
        for field in ("total", "handler", "paint", "bare", "ratio"):
            values = [h[field] for h in have]
            merged[field] = (statistics.median(values), min(values), max(values))
        firsts = [h["first"] for h in have if h["first"] is not None]
        merged["first"] = (statistics.median(firsts), min(firsts), max(firsts)) if firsts else None
        merged["stmts"], merged["rows"], merged["runs"] = have[0]["stmts"], have[0]["rows"], len(have)
        out[k] = merged
    return out, keys


def span(v, digits=1):
    if v is None:
        return "-"
    m, lo, hi = v
    return f"{m:.{digits}f} ({lo:.{digits}f}-{hi:.{digits}f})"


def runs_tables(paths):
    groups = {}
    for p in paths:
        name = os.path.basename(p)
        match = re.match(r"scale-([a-z]+)-", name)
        groups.setdefault(match.group(1) if match else "", []).append(p)
    for platform, files in groups.items():
        figures, keys = combine(files)
        loads = [float(x) for f in files for x in read(f)[1]]
        for engine in ("SQLite", "PostgreSQL"):
            mine = [k for k in keys if k[0] == engine]
            if not mine:
                continue
            where = f", {platform}" if platform else ""
            load = f"; load average {min(loads):.1f}-{max(loads):.1f}" if loads else ""
            count = max(figures[k]["runs"] for k in mine)
            print(f"### {engine}{where} ({count} runs{load})\n")
            print("| figure | first press | press to paint | of it the handler | bare replay | ratio | rows |")
            print("|---|---:|---:|---:|---:|---:|---:|")
            for k in mine:
                f = figures[k]
                bare = span(f["bare"]) if f["stmts"] > 0 else "-"
                ratio = span(f["ratio"], 2) if f["stmts"] > 0 else "-"
                print(f"| {k[1]} | {span(f['first'])} | {span(f['total'])} | {f['handler'][0]:.1f} | {bare} | "
                      f"{ratio} | {f['rows']} |")
            print()


def n1_n10_tables(small, large):
    a, ka = combine(small)
    b, kb = combine(large)
    keys = list(dict.fromkeys(ka + kb))

    def cells(r):
        if not r:
            return ["-"] * 4
        if r["stmts"] == 0:
            return [f"{r['total'][0]:.2f}", "-", "-", "nothing sent"]
        return [f"{r['total'][0]:.2f}", f"{r['bare'][0]:.2f}", f"{r['ratio'][0]:.2f}", str(r["rows"])]

    for engine in ("SQLite", "PostgreSQL"):
        mine = [k for k in keys if k[0] == engine]
        if not mine:
            continue
        print(f"### {engine}\n")
        print("| search | N=1 press to paint ms | bare | ratio | rows | N=10 press to paint ms | bare | ratio | rows "
              "| growth |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for k in mine:
            x, y = a.get(k), b.get(k)
            growth = "-"
            if x and y and x["stmts"] > 0 and x["total"][0] > 0:
                growth = f"{y['total'][0] / x['total'][0]:.1f}x"
            print("| " + " | ".join([k[1]] + cells(x) + cells(y) + [growth]) + " |")
        print()


def main():
    args = sys.argv[1:]
    if args and args[0] == "--runs":
        runs_tables(args[1:])
        return
    small = args[args.index("--n1") + 1:args.index("--n10")]
    large = args[args.index("--n10") + 1:]
    n1_n10_tables(small, large)


if __name__ == "__main__":
    main()
