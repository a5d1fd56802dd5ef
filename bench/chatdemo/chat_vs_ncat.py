#!/usr/bin/env python3
"""chat_vs_ncat.py - the chat load against chatdemo and against `ncat --broker`, in one run.

Nine clients each send 2,000 messages at once; every message must reach the eight others. A delivery
is one message reaching one client, 144,000 in all; the script prints deliveries per second for both
relays and their ratio, and how many 1024-byte frames chatdemo sent. It only reports, it asserts
nothing. It runs in a private network namespace (loopback only): as root through `unshare -n`,
otherwise through a user namespace (`unshare -rn`).

    python3 bench/chatdemo/chat_vs_ncat.py build/programs/chatdemo/chatdemo
"""
import os
import socket
import subprocess
import sys
import threading
import time

CLIENTS = 9
MESSAGES = 2000
FRAME = 1024
CHAT_PORT = 1234   # fixed by chatdemo
NCAT_PORT = 1235


def message(m):
    return b"m" * (1 + m * 37 % 160)  # never a NUL, so a frame's content ends at its first NUL


STREAM = sum(len(message(m)) for m in range(MESSAGES))


def connect(port, patience=30.0):
    deadline = time.monotonic() + patience
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port))
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.02)


def receive(sock, framed, result, index):
    """Counts the message bytes that reach one client; chatdemo's frames are cut at their first NUL."""
    expected = STREAM * (CLIENTS - 1)
    got = frames = 0
    pending = b""
    sock.settimeout(60)  # a client that was never placed misses messages: end instead of waiting forever
    while got < expected:
        try:
            chunk = sock.recv(1 << 16)
        except socket.timeout:
            break
        if not chunk:
            break
        if not framed:
            got += len(chunk)
            continue
        pending += chunk
        whole = len(pending) - len(pending) % FRAME
        for at in range(0, whole, FRAME):
            end = pending.find(b"\0", at, at + FRAME)
            got += (end if end >= 0 else at + FRAME) - at
            frames += 1
        pending = pending[whole:]
    result[index] = (got == expected, frames)


def run_load(port, framed):
    socks = []
    for _ in range(CLIENTS):
        socks.append(connect(port))
        time.sleep(0.6 if framed else 0)  # chatdemo takes one client per wake-up; let each be placed
    results = [None] * CLIENTS
    receivers = [threading.Thread(target=receive, args=(s, framed, results, i)) for i, s in enumerate(socks)]
    senders = [threading.Thread(target=lambda s=s: [s.sendall(message(m)) for m in range(MESSAGES)])
               for s in socks]
    start = time.monotonic()
    for t in receivers + senders:
        t.start()
    for t in receivers + senders:
        t.join()
    elapsed = time.monotonic() - start
    for s in socks:
        s.close()
    complete = all(r[0] for r in results)
    return elapsed, complete, sum(r[1] for r in results)


def measure(argv, port, framed):
    server = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    try:
        return run_load(port, framed)
    finally:
        server.kill()
        server.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: chat_vs_ncat.py <path to chatdemo>")
    if os.environ.get("CHAT_BENCH_PRIVATE") != "1":
        env = dict(os.environ, CHAT_BENCH_PRIVATE="1")
        unshare = ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]
        inner = "ip link set lo up && exec python3 \"$0\" \"$1\""
        sys.exit(subprocess.call(unshare + ["sh", "-c", inner, os.path.abspath(__file__), sys.argv[1]], env=env))

    deliveries = CLIENTS * MESSAGES * (CLIENTS - 1)
    chat_time, chat_ok, chat_frames = measure([os.path.abspath(sys.argv[1])], CHAT_PORT, True)
    ncat_time, ncat_ok, _ = measure(["ncat", "--broker", "--listen", "127.0.0.1", str(NCAT_PORT)], NCAT_PORT, False)
    chat_rate, ncat_rate = deliveries / chat_time, deliveries / ncat_time
    print(f"load: {CLIENTS} clients x {MESSAGES} messages, {deliveries} deliveries, loopback")
    print(f"chatdemo:      {chat_rate:12.0f} deliveries/s  ({chat_time:.2f} s, {chat_frames} frames of {FRAME} bytes,"
          f" {chat_frames / chat_time:.0f} frames/s){'' if chat_ok else '  INCOMPLETE'}")
    print(f"ncat --broker: {ncat_rate:12.0f} deliveries/s  ({ncat_time:.2f} s){'' if ncat_ok else '  INCOMPLETE'}")
    print(f"ratio chatdemo / ncat: {chat_rate / ncat_rate:.2f}")


if __name__ == "__main__":
    main()
