#!/usr/bin/env python3
"""--used-by on a generated tree against a cross-reference built here from
the `resolved` field of a plain run's --format json, by following the
answers backwards: the same lines, each chain made of real answers, as
short as any, ending at the file.

    test_used_by_cross_reference.py KARDO_CHECK GENERATE_CODE_BASE
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

PROGRAMS = 150
SEED = 7
PERCENT = 20
# A chain of copybooks in ROOT/COPY, CMnnn copying CMnnn-1, closed into a
# loop, and system copybooks that copy into it: depth and cycles.
CHAIN = 60

failures = []


def fail(what):
    failures.append(what)
    print("FAIL " + what)


def identity(path):
    status = os.stat(path)
    return (status.st_dev, status.st_ino)


def append_copy(path, name):
    with open(path, "ab") as f:
        f.write(b"       COPY " + name.encode() + b".\r\n")


def run(program, *arguments):
    done = subprocess.run([program, "--defaults", *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, [json.loads(line) for line in done.stdout.decode().splitlines()]


def main():
    program, generator = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        subprocess.run([generator, "ROOT", str(PROGRAMS), str(SEED), str(PERCENT)], check=True)
        for k in range(2, CHAIN + 1):
            append_copy("ROOT/COPY/CM%03d.COB" % k, "CM%03d" % (k - 1))
        append_copy("ROOT/COPY/CM001.COB", "CM%03d" % CHAIN)
        append_copy("ROOT/SYS01/COPY/CS01C001.COB", "CM%03d" % CHAIN)
        append_copy("ROOT/SYS02/COPY/CS02C001.COB", "CS02C002")

        status, plain = run(program, "--format", "json", "ROOT")
        opens = {}  # (file identity, line) -> identity of the file it opens
        for record in plain:
            if record.get("type") == "reference" and record["status"] == "found":
                opens[(identity(record["file"]), record["line"])] = identity(record["resolved"])
        incoming = collections.defaultdict(list)
        for (source, line), target in opens.items():
            incoming[target].append(source)
        if len(opens) < 100:
            fail("the generated tree has only %d found lines" % len(opens))

        # And the file that most lines open, with the one that copies it.
        counts = collections.Counter(record["resolved"] for record in plain if record.get("type") == "reference" and record["status"] == "found")
        most = counts.most_common(1)[0][0]
        for target_path in ["ROOT/COPY/CM001.COB", "ROOT/COPY/CM005.COB", "ROOT/SYS02/COPY/CS02C002.COB", most]:
            check_file(program, target_path, opens, incoming)

    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


def check_file(program, target_path, opens, incoming):
    target = identity(target_path)
    distance = {target: 0}
    queue = collections.deque([target])
    while queue:
        reached = queue.popleft()
        for source in incoming[reached]:
            if source not in distance:
                distance[source] = distance[reached] + 1
                queue.append(source)
    expected = {key for key, opened in opens.items() if opened in distance}

    status, answer = run(program, "--format", "json", "--used-by", target_path, "ROOT")
    users = [r for r in answer if r.get("status") in ("uses", "cycle")]
    got = {(identity(r["file"]), r["line"]) for r in users}
    what = "--used-by " + target_path
    if status != (0 if expected else 1):
        fail("%s: exit %d" % (what, status))
    print("%s: %d lines" % (what, len(users)))
    if got != expected or len(users) != len(got):
        fail("%s: %d lines, %d in the cross-reference, %d in both" % (what, len(users), len(expected), len(got & expected)))

    depths = []
    for record in users:
        key = (identity(record["file"]), record["line"])
        chain = record["chain"]
        steps = [identity(step["file"]) for step in chain]
        where = "%s: %s(%d)" % (what, record["file"], record["line"])
        if not chain or steps[0] != opens.get(key):
            fail(where + ": the chain does not start at the line's answer")
            continue
        for i in range(len(chain) - 1):
            if opens.get((steps[i], chain[i]["line"])) != steps[i + 1]:
                fail(where + ": step %d is no answer of the command" % i)
        if record["status"] == "uses":
            if steps[-1] != target or len(chain) != distance[steps[0]] + 1:
                fail(where + ": not a shortest chain to the file")
            if key[0] in steps:
                fail(where + ": its chain comes back to its own file, and it is no cycle")
        elif steps[-1] != key[0] or key[0] in steps[:-1]:
            fail(where + ": a cycle that does not end where it comes back")
        depths.append(distance[steps[0]])
    if depths != sorted(depths):
        fail(what + ": the direct users are not first")


if __name__ == "__main__":
    sys.exit(main())
