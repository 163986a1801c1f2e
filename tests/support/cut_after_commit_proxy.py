#!/usr/bin/python3
"""A loopback TCP proxy in front of a PostgreSQL server for the tests: it
listens on 127.0.0.1 port 0, prints "PORT <n>", and passes every byte on
between its clients and the server given as HOST PORT.

A line "arm" on its standard input arms it once ("arm-and-refuse": and
after the cut it refuses every new connection, a server out of reach): the next simple-query
message "COMMIT" a client sends is passed to the server, the server is given
time to answer it, and then both sides of that client's connection are cut
without the answer reaching the client. The client sees its connection lost
during COMMIT while the server has committed. "armed?" answers "ARMED 1" or
"ARMED 0" on standard output. An arming line may end in a number: that
many COMMITs pass before the one cut. "arm-drop-and-refuse" cuts the connection
at the next COMMIT without passing it on (the server rolls the transaction
back) and then refuses new connections; "accept" lets new connections in
again (the server back in reach).

"delay <ms>" holds every answer of the server that long before passing it
on (a slow server or line; "delay 0" ends it); "delay-next <ms>" holds
only the next answer of the server that long (one slow answer). "down" cuts every connection
at once and refuses new ones (the server out of reach) until "accept".

It ends when its standard input is closed (the test ended)."""

import os
import socket
import sys
import threading
import time

COMMIT = b"Q\x00\x00\x00\x0bCOMMIT\x00"
state = {"armed": False, "cuts": 0, "refuse_after": False, "refusing": False, "drop": False, "skip": 0,
         "delay": 0.0, "delay_next": 0.0}
lock = threading.Lock()
sockets = []   # every socket of a live pair, for "down"


def pump(src, dst, watch, pair):
    try:
        while True:
            data = src.recv(65536)
            if not data:
                break
            if pair["cut"]:
                break   # the server's answer to the cut COMMIT never arrives
            cut = False
            drop = False
            if watch and COMMIT in data:
                with lock:
                    if state["armed"] and state["skip"] > 0:
                        state["skip"] -= 1   # this COMMIT passes; a later one is cut
                    elif state["armed"]:
                        state["armed"] = False
                        state["cuts"] += 1
                        cut = True
                        pair["cut"] = True
                        if state["refuse_after"]:
                            state["refusing"] = True
                        drop = state["drop"]
            if not watch:
                with lock:
                    delay = state["delay"]
                    if state["delay_next"] > 0:
                        delay = max(delay, state["delay_next"])
                        state["delay_next"] = 0.0
                if delay > 0:
                    time.sleep(delay)
            if not drop:
                dst.sendall(data)
            if cut:
                time.sleep(0.5)   # the server commits and answers; the answer is dropped
                for s in (src, dst):
                    try:
                        s.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                    s.close()
                return
    except OSError:
        pass
    for s in (src, dst):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def serve(listener, host, port):
    while True:
        client, _ = listener.accept()
        with lock:
            refusing = state["refusing"]
        if refusing:
            client.close()
            continue
        server = socket.create_connection((host, port))
        with lock:
            sockets.extend([client, server])
        pair = {"cut": False}
        threading.Thread(target=pump, args=(client, server, True, pair), daemon=True).start()
        threading.Thread(target=pump, args=(server, client, False, pair), daemon=True).start()


def main():
    host, port = sys.argv[1], int(sys.argv[2])
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    threading.Thread(target=serve, args=(listener, host, port), daemon=True).start()
    print("PORT %d" % listener.getsockname()[1], flush=True)
    for line in sys.stdin:
        words = line.split()
        line = words[0] if words else ""
        if line in ("arm", "arm-and-refuse", "arm-drop-and-refuse"):
            with lock:
                state["armed"] = True
                state["skip"] = int(words[1]) if len(words) > 1 else 0
                state["refuse_after"] = line != "arm"
                state["drop"] = line == "arm-drop-and-refuse"
            print("ARMED 1", flush=True)
        elif line == "delay":
            with lock:
                state["delay"] = (int(words[1]) if len(words) > 1 else 0) / 1000.0
            print("DELAY %d" % int(state["delay"] * 1000), flush=True)
        elif line == "delay-next":
            with lock:
                state["delay_next"] = (int(words[1]) if len(words) > 1 else 0) / 1000.0
            print("DELAY-NEXT %d" % int(state["delay_next"] * 1000), flush=True)
        elif line == "down":
            with lock:
                state["refusing"] = True
                live = list(sockets)
                sockets.clear()
            for s in live:
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            print("DOWN 1", flush=True)
        elif line == "accept":
            with lock:
                state["refusing"] = False
            print("ACCEPTING 1", flush=True)
        elif line == "cuts?":
            with lock:
                print("CUTS %d" % state["cuts"], flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
