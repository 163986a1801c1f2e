#!/usr/bin/python3
"""A loopback SMTP server for the tests: aiosmtpd's SMTP protocol on an
asyncio server of its own bound to 127.0.0.1 port 0 (the kernel picks the
port), which it prints as "PORT <n>" once it listens.

Every accepted message is written to the folder given as msg-<n>.eml (the
DATA as received, dot-stuffing undone) and msg-<n>.json: the envelope and
what Python's own e-mail parser reads from it (headers as sent, the decoded
subject, the charset, the transfer encoding, the decoded body in base64,
defects).

  --refuse-rcpt ADDRESS   answers RCPT TO for that address with 550
  --refuse-data           answers the end of DATA with 554
  --silent                accepts connections and never says a word

It ends when its standard input is closed (the test ended)."""

import argparse
import asyncio
import base64
import email
import email.header
import email.policy
import json
import os
import sys
import threading

from aiosmtpd.smtp import SMTP


class Handler:
    def __init__(self, args):
        self.args = args
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.args.refuse_rcpt:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.refuse_data:
            return "554 5.7.1 Message rejected by content policy"
        self.count += 1
        base = os.path.join(self.args.folder, "msg-%d" % self.count)
        raw = envelope.content if isinstance(envelope.content, bytes) else envelope.content.encode()
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        msg = email.message_from_bytes(raw, policy=email.policy.compat32)
        subject = msg.get("Subject", "")
        decoded = str(email.header.make_header(email.header.decode_header(subject))) if subject else ""
        body = msg.get_payload(decode=True) or b""
        info = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "headers": [[k, str(v)] for k, v in msg.items()],
            "subject": decoded,
            "charset": msg.get_content_charset() or "",
            "transfer_encoding": msg.get("Content-Transfer-Encoding", ""),
            "body_b64": base64.b64encode(body).decode("ascii"),
            "defects": [type(d).__name__ for d in msg.defects],
        }
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        os.replace(base + ".tmp", base + ".json")
        return "250 OK: queued as %d" % self.count


async def silent_client(reader, writer):
    try:
        await reader.read()   # until the client gives up
    finally:
        writer.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--refuse-rcpt", action="append", default=[])
    p.add_argument("--refuse-data", action="store_true")
    p.add_argument("--silent", action="store_true")
    args = p.parse_args()

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    if args.silent:
        server = loop.run_until_complete(asyncio.start_server(silent_client, "127.0.0.1", 0))
    else:
        handler = Handler(args)
        server = loop.run_until_complete(
            loop.create_server(lambda: SMTP(handler, decode_data=False, hostname="sink.test"), "127.0.0.1", 0))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)

    def wait_for_stdin_eof():
        sys.stdin.read()
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=wait_for_stdin_eof, daemon=True).start()
    loop.run_forever()


if __name__ == "__main__":
    main()
