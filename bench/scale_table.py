#!/usr/bin/env python3
"""Formats outputs of bench_scale as the tables of bench/scale_figures.md: one
table per engine, N = 1 beside N = 10. Several runs of a size give the median
of their figures (each run's figures are already medians of its rounds).

    bench/scale_table.py --n1 a12.txt b12.txt --n10 a120.txt b120.txt > tables.md
"""
import statistics
import sys


def read(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != 8 or parts[0] not in ("SQLite", "PostgreSQL") or parts[1] == "search":
            continue
        engine, what, search, paint, bare, _ratio, stmts, nrows = parts
        try:
            rows[(engine, what)] = (float(search), float(paint), float(bare), int(stmts), int(nrows))
        except ValueError:
            continue
    return rows


def combine(paths):
    runs = [read(p) for p in paths]
    keys = list(dict.fromkeys(k for r in runs for k in r))
    out = {}
    for k in keys:
        have = [r[k] for r in runs if k in r]
        out[k] = (statistics.median(h[0] for h in have), statistics.median(h[1] for h in have),
                  statistics.median(h[2] for h in have), have[0][3], have[0][4])
    return out, keys


def cells(r):
    if not r:
        return ["-"] * 5
    s, p, bare, stmts, n = r
    if stmts == 0:
        return [f"{s:.2f}", f"{p:.2f}", "-", "-", "nothing sent"]
    ratio = f"{s / bare:.2f}" if bare > 0 else "-"
    return [f"{s:.2f}", f"{p:.2f}", f"{bare:.2f}", ratio, str(n)]


def main():
    args = sys.argv[1:]
    small = args[args.index("--n1") + 1:args.index("--n10")]
    large = args[args.index("--n10") + 1:]
    a, ka = combine(small)
    b, kb = combine(large)
    keys = list(dict.fromkeys(ka + kb))
    for engine in ("SQLite", "PostgreSQL"):
        mine = [k for k in keys if k[0] == engine]
        if not mine:
            continue
        print(f"### {engine}\n")
        print("| search | N=1 search ms | paint | bare | ratio | rows | N=10 search ms | paint | bare | ratio | rows | growth |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for k in mine:
            x, y = a.get(k), b.get(k)
            growth = "-"
            if x and y and x[3] > 0 and x[0] + x[1] > 0:
                growth = f"{(y[0] + y[1]) / (x[0] + x[1]):.1f}x"
            print("| " + " | ".join([k[1]] + cells(x) + cells(y) + [growth]) + " |")
        print()


if __name__ == "__main__":
    main()
