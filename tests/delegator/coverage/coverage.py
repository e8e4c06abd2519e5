#!/usr/bin/env python3
"""Delegators of random real types against Java's own reflection.

Picks COUNT public types that a class may extend or implement (the JDK's exported java.* and
javax.* packages and the JARs of /usr/share/java), generates their delegators with
nuvix_generate, and checks that every public overridable method (and every protected abstract
one) of each type has a C++ virtual member whose default body calls the delegate's method of
that name and descriptor (or, for a method that a type has under several results, of that name
and parameters). With --compile, every generated source is also compiled with
g++ -Wall -Wextra -Werror, in -std=c++17 and -std=gnu++17.

    coverage.py BUILD_DIR [--count N] [--seed S] [--compile] [--keep DIR]

Prints one line per type that misses a method, then the figures; exits 1 when a method is
missing or a file does not compile.
"""
import argparse
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def java_home():
    home = os.environ.get("JAVA_HOME", "/usr/lib/jvm/java-17-openjdk-amd64")
    return home


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--count", type=int, default=150)
    ap.add_argument("--seed", type=int, default=34)
    ap.add_argument("--compile", action="store_true")
    ap.add_argument("--keep")
    args = ap.parse_args()

    home = java_home()
    generate = os.path.join(args.build, "generator", "cli", "nuvix_generate")
    jars = sorted(p for p in glob.glob("/usr/share/java/*.jar") if not os.path.islink(p))
    work = args.keep or tempfile.mkdtemp(prefix="dlgcov")
    os.makedirs(work, exist_ok=True)
    classes = os.path.join(work, "oracle")
    os.makedirs(classes, exist_ok=True)
    subprocess.run([os.path.join(home, "bin", "javac"), "-nowarn", "-d", classes,
                    os.path.join(HERE, "DelegatorCoverage.java")], check=True)
    java = [os.path.join(home, "bin", "java"), "-cp", classes, "DelegatorCoverage"]

    listed = subprocess.run(java + ["list"] + jars, check=True, capture_output=True, text=True).stdout.split("\n")
    candidates = [line.split(" ", 1)[1] for line in listed if line]
    chosen = sorted(random.Random(args.seed).sample(candidates, args.count))

    expected = {}
    unloadable = {}
    out = subprocess.run(java + ["expect"] + jars + ["-"], input="\n".join(chosen), check=True,
                         capture_output=True, text=True).stdout
    for line in out.split("\n"):
        if not line:
            continue
        name, key = line.split("\t", 1)
        if key.startswith("!"):
            unloadable[name] = key[1:]
        else:
            expected.setdefault(name, set()).add(key)

    gen = os.path.join(work, "generated")
    shutil.rmtree(gen, ignore_errors=True)
    os.makedirs(gen)
    command = [generate, "--out", gen, "--jre", home]
    for jar in jars:
        command += ["--classpath", jar]
    for name in chosen:
        command += ["--delegator", name]
    result = subprocess.run(command, capture_output=True, text=True)
    log = os.path.join(gen, "NUVIX.LOG")
    refused = {}
    if os.path.exists(log):
        for line in open(log, encoding="utf-8", errors="replace"):
            m = re.match(r"FAILED TO DELEGATE: (\S+): (.*)", line.strip())
            if m:
                refused[m.group(1)] = m.group(2)

    body = re.compile(r'GetMethodID\(objClass, "([^"]+)", "([^"]+)"\)')
    public_total = public_missing = protected_total = protected_missing = 0
    types_missing = 0
    checked = 0
    for name in chosen:
        if name in unloadable or name in refused:
            continue
        stem = os.path.join(gen, name.replace(".", "_") + "JNIDelegator")
        if not os.path.exists(stem + ".cpp"):
            print("%s: no files (%s)" % (name, result.stdout.strip()[-200:]))
            types_missing += 1
            continue
        checked += 1
        source = open(stem + ".cpp", encoding="utf-8").read()
        header = open(stem + ".h", encoding="utf-8").read()
        delegated = {n + d for n, d in body.findall(source)}
        # A method that a type has under several results (one narrowed without a bridge) has one
        # member, that of its narrowest result, which serves every descriptor.
        served = {n + d[:d.find(")") + 1] for n, d in body.findall(source)}
        virtuals = len(re.findall(r"^\s*virtual ", header, re.M))
        if virtuals != len(delegated):
            print("%s: %d virtual members for %d default bodies" % (name, virtuals, len(delegated)))
        missing = []
        for key in sorted(expected.get(name, ())):
            protected = key.startswith("protected ")
            bare = key[len("protected "):] if protected else key
            if protected:
                protected_total += 1
            else:
                public_total += 1
            if bare not in delegated and bare[:bare.find(")") + 1] not in served:
                missing.append(key)
                if protected:
                    protected_missing += 1
                else:
                    public_missing += 1
        if missing:
            types_missing += 1
            print("%s: missing %s" % (name, ", ".join(missing)))

    compiled = failed = 0
    if args.compile:
        open(os.path.join(gen, "stdafx.h"), "w").close()
        flags = ["g++", "-Wall", "-Wextra", "-Werror", "-c", "-I", gen, "-I", os.path.join(SOURCE, "runtime", "include"),
                 "-I", os.path.join(home, "include"), "-I", os.path.join(home, "include", "linux"), "-o", "/dev/null"]

        def build(path):
            for dialect in ("-std=c++17", "-std=gnu++17"):
                r = subprocess.run(flags + [dialect, path], capture_output=True, text=True)
                if r.returncode != 0:
                    return path, r.returncode, dialect + ": " + r.stderr
            return path, 0, ""

        sources = sorted(glob.glob(os.path.join(gen, "*.cpp")))
        with ThreadPoolExecutor(max_workers=4) as pool:
            for path, code, err in pool.map(build, sources):
                compiled += 1
                if code != 0:
                    failed += 1
                    print("%s does not compile:\n%s" % (os.path.basename(path), err[:2000]))

    print("types chosen %d of %d candidates (seed %d); unloadable %d; refused %d; checked %d"
          % (len(chosen), len(candidates), args.seed, len(unloadable), len(refused), checked))
    for name, why in sorted(refused.items()):
        print("  refused %s: %s" % (name, why))
    print("public overridable methods %d, without a C++ virtual %d" % (public_total, public_missing))
    print("protected abstract methods %d, without a C++ virtual %d" % (protected_total, protected_missing))
    print("types with a method missing %d" % types_missing)
    if args.compile:
        print("sources compiled %d, failed %d" % (compiled, failed))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if public_missing or protected_missing or failed else 0


if __name__ == "__main__":
    sys.exit(main())
