#!/usr/bin/env python3
"""Checks a data folder's money against its event log: the balance stored in the progress file
must equal the money reported in (hard_currency_income) minus the money reported out
(hard_currency_outcome), starting from an empty purse. The log's older half (events.log.1, kept
when the log grew past its size) is read first; a log that has lost its beginning to a second
turn-over cannot be checked and says so.

usage: money_ledger.py DATA_DIR
"""
import json
import sys
from pathlib import Path


def log_lines(data_dir: Path):
    """The run's log lines in order: the older half first."""
    files = [f for f in (data_dir / "events.log.1", data_dir / "events.log") if f.exists()]
    if not files:
        raise OSError("no events.log")
    first = True
    for f in files:
        with open(f, encoding="utf-8") as log:
            for line in log:
                if first and '"event":"initialize"' not in line:
                    raise ValueError(f"{f.name} does not begin at the start of the run")
                first = False
                yield line


def ledger(data_dir: Path):
    income = outcome = 0
    reasons = {}
    for line in log_lines(data_dir):
        line = line.strip()
        if not line:
            continue
        event = json.loads(line)
        kind = event.get("event")
        if kind not in ("hard_currency_income", "hard_currency_outcome"):
            continue
        amount = int(event["amount"])
        sign = 1 if kind == "hard_currency_income" else -1
        if sign > 0:
            income += amount
        else:
            outcome += amount
        reason = event.get("reason", "?")
        reasons[reason] = reasons.get(reason, 0) + sign * amount
    progress = json.loads((data_dir / "data" / "USER_DATA.json").read_text(encoding="utf-8"))
    return income, outcome, reasons, progress


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    data_dir = Path(argv[1])
    try:
        income, outcome, reasons, progress = ledger(data_dir)
    except (OSError, ValueError, KeyError) as e:
        print(f"money_ledger: cannot read {data_dir}: {e}", file=sys.stderr)
        return 2
    stored = int(progress.get("money", 0))
    print(f"income {income}, outcome {outcome}, income - outcome {income - outcome}, "
          f"stored money {stored}")
    for reason, amount in sorted(reasons.items()):
        print(f"  {reason}: {amount:+d}")
    print(f"attackLvl {progress.get('attackLvl')}, healthLvl {progress.get('healthLvl')}")
    if income - outcome != stored:
        print("money_ledger: the stored money does not match the reports", file=sys.stderr)
        return 1
    print("ledger matches")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
