"""A loopback FTP server for tests: pyftpdlib (Debian's python3-pyftpdlib,
run with /usr/bin/python3) on 127.0.0.1 with a port the kernel picks.

    ftp_server.py ROOT LOG [--utf8] [--silent-greeting] [--stall CMD] [--send-limit BYTES] [--refuse-anonymous]

ROOT is the served folder; anonymous users may read and write it. File names
travel in code page 949 on the command channel and in listings, as the
resort's older attachment servers speak them, and FEAT offers no UTF8; with
--utf8 the server is pyftpdlib as it comes (UTF-8 names, UTF8 in FEAT, "OPTS
UTF8 ON" refused with 501 as pyftpdlib does). On disk names are UTF-8. Every
command received is appended to LOG as one line "CMD ARG" (the password
shown as "***"). Prints "PORT <n>" once it listens and runs until its
standard input closes.

--silent-greeting   accepts connections and never greets them
--stall CMD         never answers that command (e.g. RETR)
--send-limit BYTES  sends file data at most this many bytes a second
--refuse-anonymous  refuses the anonymous login (only a named user may log in)
--utf8              a standard server: names in UTF-8
"""
import argparse
import warnings

warnings.filterwarnings("ignore")

import asynchat  # noqa: E402 (pyftpdlib 1.5 stands on it)
import os  # noqa: E402
import sys  # noqa: E402
import threading  # noqa: E402

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

ENCODING = "cp949"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("log")
    parser.add_argument("--silent-greeting", action="store_true")
    parser.add_argument("--stall", default="")
    parser.add_argument("--send-limit", type=int, default=0)
    parser.add_argument("--refuse-anonymous", action="store_true")
    parser.add_argument("--utf8", action="store_true")
    options = parser.parse_args()

    log = open(options.log, "a", encoding="utf-8", buffering=1)
    stalled = options.stall.upper()

    class LoggingHandler(FTPHandler):
        def handle(self):
            if options.silent_greeting:
                return
            super().handle()

        def pre_process_command(self, line, cmd, arg):
            shown = "***" if cmd == "PASS" else arg
            log.write(("%s %s" % (cmd, shown)).rstrip() + "\n")
            if cmd == stalled:
                return
            super().pre_process_command(line, cmd, arg)

    class Cp949Handler(LoggingHandler):
        # Commands and replies in code page 949 (pyftpdlib speaks UTF-8).
        def decode(self, data):
            return data.decode(ENCODING, self.unicode_errors)

        def push(self, s):
            asynchat.async_chat.push(self, s.encode(ENCODING, "replace"))

        def ftp_FEAT(self, line):
            # Such a server does not offer UTF8.
            features = ["EPRT", "EPSV", "MDTM", "REST STREAM", "SIZE", "TVFS"]
            self.push("211-Features supported:\r\n")
            self.push("".join(" %s\r\n" % f for f in features))
            self.respond("211 End FEAT.")

        def ftp_NLST(self, path):
            # The names of a folder, one a line, in code page 949.
            try:
                listing = sorted(self.run_as_current_user(self.fs.listdir, path))
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            data = "".join(name + "\r\n" for name in listing)
            self.push_dtp_data(data.encode(ENCODING, "replace"), cmd="NLST")
            return path

    Handler = LoggingHandler if options.utf8 else Cp949Handler

    authorizer = DummyAuthorizer()
    if options.refuse_anonymous:
        authorizer.add_user("owner", "owner-secret", options.root, perm="elradfmw")
    else:
        authorizer.add_anonymous(options.root, perm="elradfmw")
    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    Handler.passive_ports = None
    if options.send_limit > 0:
        class SlowDTP(ThrottledDTPHandler):
            pass
        SlowDTP.write_limit = options.send_limit
        SlowDTP.read_limit = 0
        Handler.dtp_handler = SlowDTP

    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()

    def stop_when_stdin_closes():
        try:
            sys.stdin.read()
        finally:
            server.close_all()
            os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    server.serve_forever(timeout=0.2, blocking=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR)
    main()
