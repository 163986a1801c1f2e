#!/usr/bin/env python3
"""Formats two outputs of bench_scale (one size each) as the tables of
bench/scale_figures.md: one table per engine, N = 1 beside N = 10.

    bench/scale_table.py n1.txt n10.txt > tables.md
"""
import sys


def read(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != 8 or parts[0] not in ("SQLite", "PostgreSQL") or parts[1] == "search":
            continue
        engine, what, search, paint, bare, ratio, stmts, nrows = parts
        try:
            rows[(engine, what)] = (float(search), float(paint), float(bare), float(ratio), int(stmts), int(nrows))
        except ValueError:
            continue
    return rows


def main():
    small, large = read(sys.argv[1]), read(sys.argv[2])
    keys = list(dict.fromkeys(list(small) + list(large)))
    for engine in ("SQLite", "PostgreSQL"):
        mine = [k for k in keys if k[0] == engine]
        if not mine:
            continue
        print(f"### {engine}\n")
        print("| search | N=1 search ms | paint | bare | ratio | rows | N=10 search ms | paint | bare | ratio | rows | growth |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for k in mine:
            a, b = small.get(k), large.get(k)
            def cells(r):
                if not r:
                    return ["-"] * 5
                s, p, bare, ratio, stmts, n = r
                if stmts == 0:
                    return [f"{s:.2f}", f"{p:.2f}", "-", "-", "nothing sent"]
                return [f"{s:.2f}", f"{p:.2f}", f"{bare:.2f}", f"{ratio:.2f}", str(n)]
            growth = "-"
            if a and b and a[4] > 0 and (a[0] + a[2]) > 0.5:
                growth = f"{b[0] / a[0]:.1f}x" if a[0] > 0 else "-"
            print("| " + " | ".join([k[1]] + cells(a) + cells(b) + [growth]) + " |")
        print()


if __name__ == "__main__":
    main()
