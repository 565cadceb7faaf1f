#!/usr/bin/env python3
"""Runs one command and appends what it cost to a file, as one line
"CPU-SECONDS WALL-SECONDS PEAK-KIB": processor time (user and system, of the command and its
children) and wall time, from the kernel's accounting of the child (wait4), finer than GNU
time's hundredths; and the command's peak resident memory, which GNU time (/usr/bin/time)
reports: the kernel counts a forked child's memory before its exec in its peak, and this
program's is larger than the small programs measured.

   measure.py FILE [--stdout PATH] -- COMMAND [ARGUMENT...]

Standard output of the command goes to PATH (default /dev/null); the exit status is the
command's."""
import os
import sys
import tempfile
import time


def main(argv):
    if "--" not in argv or len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    split = argv.index("--")
    options, command = argv[1:split], argv[split + 1:]
    record = options[0]
    stdout = options[options.index("--stdout") + 1] if "--stdout" in options else os.devnull
    peak_file = tempfile.NamedTemporaryFile(prefix="measure-", delete=False)
    peak_file.close()
    command = ["/usr/bin/time", "-f", "%M", "-o", peak_file.name] + command
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        fd = os.open(stdout, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o666)
        os.dup2(fd, 1)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    with open(peak_file.name) as peak_text:
        lines = peak_text.read().split()
    os.unlink(peak_file.name)
    peak = int(lines[-1]) if lines and lines[-1].isdigit() else 0
    with open(record, "a") as out:
        out.write("%.6f %.6f %d\n" % (usage.ru_utime + usage.ru_stime, wall, peak))
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
