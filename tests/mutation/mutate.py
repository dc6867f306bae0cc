#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
"""Mutation test of the library's objects on one target.

Makes a build of the target from its configure preset, in WORK, and for each
object asked for (the library's own, named by the build type, and the other
objects the build can ship, named as tests/object/ names them: debug,
minsizerel, c99_release...):

 1. compiles the library's source to assembly with the object's own compile
    command (compile_commands.json), with -S for -c, and requires that
    assembly, assembled by the same command, to give the very bytes of the
    object the build made: the mutants are mutants of what ships;
 2. makes two mutants of every conditional branch of the two functions: the
    branch never taken (removed, or a no-op where a delay slot follows it)
    and always taken (an unconditional branch to the same place);
 3. assembles each, links it in the library's place into the contract test
    and the exact-read check (tests/mutation/CMakeLists.txt) and runs the
    contract test, then the exact-read check if the contract test passes.

A mutant that both pass survives.  Every survivor must be listed in the
equivalents file with the reason it changes nothing, and every listed mutant
must survive: anything else fails, and so does a branch whose two mutants
both survive, which is dead code.  The unmutated object must pass both
first, or no kill would mean anything.
"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

FUNCTIONS = ("velkns_qv_find_non_white", "velkns_qv_find_white")


class Refusal(Exception):
    """Something the tool cannot mutate or judge: it fails the test."""


# ---------------------------------------------------------------------------
# The conditional branches of each instruction set.  branch(mnemonic,
# operands) returns None for an instruction that is not a conditional branch,
# or the instruction that always takes it; it raises Refusal for a branch it
# does not know how to mutate, so that none is left out unseen.

def last_operand(ops):
    return ops.split(",")[-1].strip()


X86_CONDITIONS = set("o no b c nae nb nc ae e z ne nz be na nbe a s ns p pe np po l nge nl ge le ng nle g".split())


def x86_branch(m, ops):
    if m.startswith("j") and m[1:] in X86_CONDITIONS:
        return "jmp\t" + ops
    if m.startswith("j") and m != "jmp" or m.startswith("loop"):
        raise Refusal("unknown branch " + m)
    return None


ARM_CONDITIONS = set("eq ne cs hs cc lo mi pl vs vc hi ls ge lt gt le".split())


def aarch64_branch(m, ops):
    cond = m[2:] if m.startswith("b.") else m[1:]
    if m.startswith("b") and cond in ARM_CONDITIONS or m in ("cbz", "cbnz", "tbz", "tbnz"):
        return "b\t" + last_operand(ops)
    if m.startswith("b") and m not in ("b", "bl", "blr", "br", "bic", "bics", "bfi", "bfxil", "bti"):
        raise Refusal("unknown branch " + m)
    return None


def arm_branch(m, ops):
    base = re.sub(r"\.[nw]$", "", m)
    if base.startswith("b") and base[1:] in ARM_CONDITIONS or base in ("cbz", "cbnz"):
        return "b\t" + last_operand(ops)
    if base.startswith("b") and base not in ("b", "bl", "blx", "bx", "bic", "bics", "bfi", "bfc", "bkpt"):
        raise Refusal("unknown branch " + m)
    # A conditional return or load of the program counter is a branch too.
    if re.search(r"\bpc\b", ops) and re.match(r"(pop|ldr|ldm|mov)(" + "|".join(ARM_CONDITIONS) + ")", base):
        raise Refusal("conditional write of pc: " + m + " " + ops)
    return None


RISCV_BRANCHES = set("beq bne blt bge bltu bgeu bgt ble bgtu bleu beqz bnez blez bgez bltz bgtz".split())


def riscv_branch(m, ops):
    if m in RISCV_BRANCHES:
        return "j\t" + last_operand(ops)
    if m.startswith("b"):
        raise Refusal("unknown branch " + m)
    return None


S390_CONDITIONS = "o h p nle l m nhe lh ne nz e z nlh he nl le nh np nm no".split()
S390_COND = "(" + "|".join(sorted(S390_CONDITIONS, key=len, reverse=True)) + ")"


def s390x_branch(m, ops):
    if re.fullmatch("jg?" + S390_COND, m):
        return ("jg\t" if m.startswith("jg") else "j\t") + last_operand(ops)
    if re.fullmatch("cl?g?[rif]?j" + S390_COND, m):  # compare and branch
        return "jg\t" + last_operand(ops)
    if re.fullmatch("b" + S390_COND + "r", m):  # branch on condition to a register
        return "br\t" + ops
    if (m.startswith("j") and m not in ("j", "jg")) or (
            m.startswith("b") and m not in ("br", "bras", "brasl", "basr", "bas")):
        raise Refusal("unknown branch " + m)
    return None


MIPS_BRANCHES = set("beq bne beqz bnez blez bgtz bltz bgez".split())


def mips_branch(m, ops):
    if m in MIPS_BRANCHES:
        return "b\t" + last_operand(ops)
    if (m.startswith("b") and m not in ("b", "bal")) or (m.startswith("j") and m not in ("j", "jal", "jr", "jalr")):
        raise Refusal("unknown branch " + m)
    return None


PPC_COND = "(lt|le|eq|ge|gt|nl|ne|ng|so|ns|un|nu)"


def ppc_branch(m, ops):
    found = re.fullmatch("b" + PPC_COND + "(lr|ctr)?[+-]?", m)
    if found:
        if found.group(2):
            return "b" + found.group(2)
        return "b\t" + last_operand(ops)
    if m.startswith("b") and m not in ("b", "bl", "blr", "bctr", "bctrl"):
        raise Refusal("unknown branch " + m)
    return None


# processor (CMAKE_SYSTEM_PROCESSOR) -> (branch rules, whether a delay slot
# follows every branch, the comment characters of its assembler)
ARCHES = {
    "x86_64": (x86_branch, False, "#"),
    "i686": (x86_branch, False, "#"),
    "aarch64": (aarch64_branch, False, "//"),
    "arm": (arm_branch, False, "@"),
    "riscv64": (riscv_branch, False, "#"),
    "s390x": (s390x_branch, False, "#"),
    "mips": (mips_branch, True, "#"),
    "mipsel": (mips_branch, True, "#"),
    "mips64el": (mips_branch, True, "#"),
    "ppc": (ppc_branch, False, "#"),
    "ppc64": (ppc_branch, False, "#"),
    "ppc64le": (ppc_branch, False, "#"),
}


def find_branches(lines, arch):
    """[(function, number, line index, instruction, always-taken line)]"""
    rule, _, comment = ARCHES[arch]
    found = []
    for function in FUNCTIONS:
        try:
            start = lines.index(function + ":")
        except ValueError:
            raise Refusal("no label " + function + ": in the assembly") from None
        number = 0
        for i in range(start + 1, len(lines)):
            text = lines[i].split(comment)[0].strip()
            if re.match(r"\.(size|end)\s+" + re.escape(function) + r"\b", text):
                break
            if not text or text.startswith(".") or text.endswith(":"):
                continue
            parts = text.split(None, 1)
            always = rule(parts[0], parts[1] if len(parts) > 1 else "")
            if always is None:
                continue
            if arch == "arm" and re.match(r"it[te]*\s", lines[i - 1].strip()):
                raise Refusal("a conditional branch inside an IT block: " + text)
            number += 1
            found.append((function, number, i, text, "\t" + always))
        else:
            raise Refusal("no end of " + function + " in the assembly")
    return found


# ---------------------------------------------------------------------------

def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def must(command, what, **kwargs):
    result = run(command, **kwargs)
    if result.returncode != 0:
        sys.stdout.write(result.stdout)
        raise Refusal(what + " failed: " + " ".join(command))
    return result


def object_commands(build, names, build_type):
    """{name: (directory, compile command as a list, object path)} for the
    library's own object (named by the build type) and the variants."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    found = {}
    for entry in entries:
        directory = entry["directory"]
        if os.path.basename(entry["file"]) not in ("qv_strutils.cpp", "qv_strutils.c"):
            continue
        command = shlex.split(entry["command"])
        output = os.path.join(directory, command[command.index("-o") + 1])
        if "/CMakeFiles/qv_strutils.dir/" in output:
            name = build_type
        elif os.path.dirname(directory) == os.path.join(build, "tests", "object"):
            name = os.path.basename(directory)
        else:
            continue
        # Dependency files are the build's business.
        clean = []
        skip = False
        for word in command:
            if skip:
                skip = False
            elif word in ("-MT", "-MF", "-MQ"):
                skip = True
            elif word not in ("-MD", "-MMD"):
                clean.append(word)
        found[name] = (directory, clean, output)
    missing = [n for n in names if n not in found]
    if missing:
        raise Refusal("no compile command for " + ", ".join(missing) + " (there are " + ", ".join(sorted(found)) + ")")
    return {n: found[n] for n in names}


def with_io(command, flag, source, output):
    """The compile command with -c or -S, its source and its output replaced."""
    out = list(command)
    at = out.index("-o")
    out[at + 1] = output
    at = out.index("-c")
    out[at] = flag
    out[at + 1] = source
    return out


def read_equivalents(path):
    """{(target, object, function, kind, branch): line number}, and the
    problems of the file itself."""
    listed, problems = {}, []
    paragraphs = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    current = None
    for number, line in enumerate(lines, 1):
        if not line.strip():
            current = None
            continue
        if current is None:
            current = {"line": number, "reason": [], "entries": []}
            paragraphs.append(current)
        if line.startswith("#"):
            if current["entries"]:
                problems.append("%s:%d: a reason after the mutants it should explain" % (path, number))
            current["reason"].append(line)
            continue
        words = line.split()
        if len(words) < 5 or words[3] not in ("never", "always") or not all(w.isdigit() for w in words[4:]):
            problems.append("%s:%d: not TARGET OBJECT FUNCTION never|always BRANCH...: %s" % (path, number, line))
            continue
        current["entries"].append(number)
        for branch in words[4:]:
            key = tuple(words[:4]) + (int(branch),)
            if key in listed:
                problems.append("%s:%d: listed twice: %s" % (path, number, " ".join(map(str, key))))
            listed[key] = number
    for i, paragraph in enumerate(paragraphs):
        if not paragraph["reason"]:
            problems.append("%s:%d: mutants with no reason" % (path, paragraph["line"]))
        elif not paragraph["entries"] and i > 0:
            problems.append("%s:%d: a reason with no mutants" % (path, paragraph["line"]))
    return listed, problems


class Target:
    def __init__(self, args):
        self.args = args
        self.build = os.path.join(args.work, "build")
        self.mutant = os.path.join(args.work, "mutant.o")
        self.tests = {}

    def configure(self):
        a = self.args
        must([a.cmake, "--preset", a.preset, "-B", self.build, "-DQV_STRUTILS_REDUCED_SUITE=ON",
              "-DQV_STRUTILS_BUILD_EXAMPLES=OFF", "-DQV_STRUTILS_INSTALL=OFF",
              "-DQV_STRUTILS_MUTANT_OBJECT=" + self.mutant,
              # A mutant that loops for ever is killed; it need not take long.
              "-DQV_STRUTILS_TEST_SECONDS=60", "-DQV_STRUTILS_EXACT_READ_SECONDS=120"],
             "configuring " + a.target, cwd=a.source)
        cache = {}
        with open(os.path.join(self.build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                found = re.match(r"([A-Za-z_0-9]+):[A-Z]+=(.*)", line)
                if found:
                    cache[found.group(1)] = found.group(2)
        self.build_type = cache.get("CMAKE_BUILD_TYPE", "").lower()
        # Once a program is built, each mutant only relinks it: with
        # Makefiles, the target's /fast form does that without checking the
        # rest of the build again, in half the time.
        self.fast = "/fast" if cache.get("CMAKE_GENERATOR") == "Unix Makefiles" else ""
        self.built = set()
        with open(os.path.join(self.build, "tests", "mutation", "processor.txt"), encoding="utf-8") as f:
            self.arch = f.read().strip()
        if self.arch not in ARCHES:
            raise Refusal("no branch rules for the processor " + self.arch)
        shown = must(["ctest", "--test-dir", self.build, "--show-only=json-v1", "-R", "_mutant$"], "listing the tests")
        for test in json.loads(shown.stdout)["tests"]:
            props = {p["name"]: p["value"] for p in test.get("properties", [])}
            self.tests[test["name"]] = (test["command"], props)
        for name in ("contract_test_mutant", "exact_read_mutant"):
            if name not in self.tests:
                raise Refusal(a.target + " has no test " + name)

    def build_targets(self, *targets):
        return run([self.args.cmake, "--build", self.build, "--target", *targets])

    def check(self, test):
        """True when the test passes on the object now at the mutant's path."""
        program = os.path.join(self.build, "tests", "mutation", "qv_" + test)
        if os.path.exists(program):
            os.remove(program)
        built = self.build_targets("qv_" + test + (self.fast if test in self.built else ""))
        self.built.add(test)
        if built.returncode != 0:
            sys.stdout.write(built.stdout)
            raise Refusal("linking qv_" + test + " failed")
        command, props = self.tests[test]
        env = dict(os.environ)
        for setting in props.get("ENVIRONMENT", []):
            key, _, value = setting.partition("=")
            env[key] = value
        result = run(command, cwd=props.get("WORKING_DIRECTORY"), env=env)
        return result.returncode == 0, result.stdout

    def verdict(self):
        """'contract', 'exact_read' (the test that killed it) or None."""
        passed, _ = self.check("contract_test_mutant")
        if not passed:
            return "contract"
        passed, _ = self.check("exact_read_mutant")
        return None if passed else "exact_read"


def judge(name, names, outcomes, listed, path):
    """The failures of target NAME, whose objects NAMES gave OUTCOMES,
    {(object, function, branch): (instruction, {"never": by, "always": by})}
    with by the test that killed the mutant or None, against the equivalents
    LISTED (read_equivalents, from PATH); and the survivors not listed, as
    lines of the file."""
    failures, survivors, unlisted = [], set(), {}
    for (obj, function, number), (text, verdicts) in outcomes.items():
        for kind in ("never", "always"):
            key = (name, obj, function, kind, number)
            if verdicts[kind] is None:
                survivors.add(key)
                if key not in listed:
                    failures.append("survives, not listed: %s %s %s %s %d   (%s)" % (key + (text,)))
                    unlisted.setdefault(key[:4], []).append(str(number))
        if verdicts["never"] is None and verdicts["always"] is None:
            failures.append("dead code: %s %s %s branch %d (%s) makes no difference either way"
                            % (name, obj, function, number, text))
    for key, line in sorted(listed.items(), key=lambda item: item[1]):
        if key[0] != name:
            continue
        what = "%s:%d: %%s: %s" % (path, line, " ".join(map(str, key)))
        if key[1] not in names:
            failures.append(what % "listed for an object this test does not mutate")
        elif (key[1], key[2], key[4]) not in outcomes:
            failures.append(what % "listed, but no such mutant")
        elif key not in survivors:
            failures.append(what % "listed, but killed" + "   (%s)" % outcomes[(key[1], key[2], key[4])][0])
    return failures, unlisted


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--target", required=True, help="the target's name in the equivalents file")
    parser.add_argument("--targets", required=True, help="comma-separated: every target the equivalents file may name")
    parser.add_argument("--preset", required=True, help="the target's configure preset")
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--equivalents", required=True)
    parser.add_argument("--objects", default="", help="comma-separated: the build type (the library's own "
                        "object) and the variants of tests/object to mutate; default the library's own")
    args = parser.parse_args()
    started = time.monotonic()
    name = args.target
    try:
        listed, problems = read_equivalents(args.equivalents)
        targets = args.targets.split(",")
        for key, line in listed.items():
            if key[0] not in targets:
                problems.append("%s:%d: no such target: %s" % (args.equivalents, line, key[0]))
        if problems:
            raise Refusal("\n".join(sorted(set(problems))))
        os.makedirs(args.work, exist_ok=True)
        t = Target(args)
        t.configure()
        names = [n for n in args.objects.split(",") if n] or [t.build_type]
        objects = object_commands(t.build, names, t.build_type)
        targets = [("qv_strutils" if n == t.build_type else "qv_strutils_object_" + n) for n in names]
        built = t.build_targets(*targets, "qv_exact_read_plugin")
        if built.returncode != 0:
            sys.stdout.write(built.stdout)
            raise Refusal("building the objects of " + name + " failed")
        outcomes = {}
        totals = [0, 0, 0, 0]
        for obj in names:
            directory, command, shipped = objects[obj]
            source = command[command.index("-c") + 1]
            asm = os.path.join(args.work, obj + ".s")
            must(with_io(command, "-S", source, asm), "compiling " + obj + " to assembly", cwd=directory)
            must(with_io(command, "-c", asm, t.mutant), "assembling " + obj, cwd=directory)
            with open(shipped, "rb") as a, open(t.mutant, "rb") as b:
                if a.read() != b.read():
                    raise Refusal(obj + ": the assembly does not assemble to the object the build made, " + shipped)
            # The object as it ships must pass both.
            for test in ("contract_test_mutant", "exact_read_mutant"):
                passed, out = t.check(test)
                if not passed:
                    sys.stdout.write(out)
                    raise Refusal(obj + ": " + test + " fails on the object as the build made it")
            with open(asm, encoding="utf-8") as f:
                lines = f.read().split("\n")
            branches = find_branches(lines, t.arch)
            if not branches:
                raise Refusal(obj + ": no conditional branches found")
            killed = {"contract": 0, "exact_read": 0}
            kept = 0
            delay_slot = ARCHES[t.arch][1]
            for function, number, index, text, always in branches:
                verdicts = {}
                for kind, replacement in (("never", ["\tnop"] if delay_slot else []), ("always", [always])):
                    path = os.path.join(args.work, "mutant.s")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write("\n".join(lines[:index] + replacement + lines[index + 1:]))
                    must(with_io(command, "-c", path, t.mutant), "assembling a mutant", cwd=directory)
                    verdicts[kind] = by = t.verdict()
                    if by:
                        killed[by] += 1
                    else:
                        kept += (name, obj, function, kind, number) in listed
                outcomes[(obj, function, number)] = (text, verdicts)
            print("mutation %s %s: %d branches, %d mutants, %d killed (%d by the contract test, %d by the "
                  "exact-read check), %d listed as equivalent"
                  % (name, obj, len(branches), 2 * len(branches), killed["contract"] + killed["exact_read"],
                     killed["contract"], killed["exact_read"], kept))
            for i, n in enumerate((len(branches), 2 * len(branches), killed["contract"] + killed["exact_read"], kept)):
                totals[i] += n
        failures, unlisted = judge(name, names, outcomes, listed, args.equivalents)
        seconds = time.monotonic() - started
        print("mutation %s: %d branches, %d mutants, %d killed, %d listed as equivalent, %.0f s"
              % (name, *totals, seconds))
        if failures:
            print("\n".join("FAIL: " + f for f in failures))
            if unlisted:
                print("The survivors not listed, as lines of %s, for those that are equivalent:" % args.equivalents)
                for group, numbers in unlisted.items():
                    print("    " + " ".join(group + tuple(numbers)))
            return 1
        return 0
    except Refusal as refusal:
        print("FAIL: " + str(refusal))
        return 1


if __name__ == "__main__":
    sys.exit(main())
