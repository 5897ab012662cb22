#!/usr/bin/env python3
"""Splits a program's or library's sources into unity groups of at most eight.

Usage: unity_groups.py <source>...  prints "<source>=<group>" lines.

Sources compiled in one unit share their file scope, so two files that name
the same thing there (a helper in an anonymous namespace, a static, a
constant, a fixture, a macro) go into different groups. The names are found
by a light reading of the sources: comments and literals dropped, namespace
bodies walked, every other body skipped. It errs towards splitting: a name
declared twice in one group is a compile error, a split only costs time.
"""
import re
import sys

GROUP_SIZE = 8
TOKEN = re.compile(r"[A-Za-z_]\w*|::|\d[\w.']*|\S")
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)", re.M)
CLASS_KEYS = {"class", "struct", "union", "enum"}
SKIP_WORDS = {"const", "constexpr", "static", "inline", "extern", "volatile", "unsigned", "signed",
              "operator", "final", "override", "noexcept", "consteval", "constinit", "thread_local"}


def strip(text):
    """Drops comments, string and character literals and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            while i < n and text[i] != "\n":
                i += 2 if text.startswith("\\\n", i) else 1
            continue
        if c == "\n":
            at_line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == 'R' and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            i = n if end < 0 else end + len(delim) + 2
            out.append('""')
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(tokens, i, open_tok, close_tok):
    """Index just past the token closing the one at i."""
    depth = 0
    while i < len(tokens):
        if tokens[i] == open_tok:
            depth += 1
        elif tokens[i] == close_tok:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def is_macro(word):
    return word.isupper() or (word[:1].isupper() and "_" in word and word.upper() == word)


def statement_names(stmt):
    """The names one namespace-scope statement declares."""
    toks = [t for t in stmt if t not in ("[[", "]]")]
    while toks and toks[0] == "template" and len(toks) > 1 and toks[1] == "<":
        depth, k = 0, 1
        while k < len(toks):
            depth += {"<": 1, ">": -1}.get(toks[k], 0)
            k += 1
            if depth == 0:
                break
        toks = toks[k:]
    if not toks or toks[0] in ("static_assert", "friend"):
        return set()
    if toks[0] == "using":
        if len(toks) > 2 and toks[1] != "namespace" and toks[2] == "=":
            return {toks[1]}
        if len(toks) > 1 and toks[1] != "namespace":  # a using-declaration
            return {toks[-1]}
        return set()
    if toks[0] == "namespace":  # an alias
        return {toks[1]} if len(toks) > 1 else set()
    for k, t in enumerate(toks):
        if t in CLASS_KEYS:
            rest = [w for w in toks[k + 1:] if w not in CLASS_KEYS and w != "alignas"]
            if rest and re.match(r"[A-Za-z_]", rest[0]):
                return {rest[0]}
            return set()
    paren = toks.index("(") if "(" in toks else len(toks)
    # A qualified definition ("void CPage::OnOK() {", "int base::Count(")
    # names something a header declared, not a name of the file's scope.
    if 1 < paren < len(toks) and toks[paren - 2] == "::" and "=" not in toks[:paren]:
        return set()
    if paren < len(toks) and paren > 0:
        head = toks[paren - 1]
        if head.startswith(("MATCHER", "ACTION")) and paren + 1 < len(toks):
            return {toks[paren + 1]}
        # A statement opening with a macro's call (a test, a registration)
        # declares nothing of its own.
        invocation = paren == 1 and is_macro(head)
        if re.match(r"[A-Za-z_]", head) and not invocation and head not in SKIP_WORDS:
            if "=" not in toks[:paren]:
                return {head}
    names = set()
    for k, t in enumerate(toks):
        if t in ("=", "{", ";", "[") and k > 0:
            head = toks[k - 1]
            if re.match(r"[A-Za-z_]", head) and head not in SKIP_WORDS:
                names.add(head)
            break
    # A declaration without an initializer ("int g_count;") ends in its name.
    if not names and re.match(r"[A-Za-z_]", toks[-1]) and toks[-1] not in SKIP_WORDS:
        names.add(toks[-1])
    # Every further declarator of a list ("int a = 1, b = 2;") names one too.
    depth = 0
    for k, t in enumerate(toks):
        depth += {"(": 1, "[": 1, "{": 1, ")": -1, "]": -1, "}": -1}.get(t, 0)
        if depth == 0 and t == "," and k + 1 < len(toks) and re.match(r"[A-Za-z_]", toks[k + 1]):
            nxt = toks[k + 2] if k + 2 < len(toks) else ";"
            if nxt in ("=", ",", "[", "{}", ";"):
                names.add(toks[k + 1])
    return names


def file_scope_names(text):
    names = set(DEFINE.findall(text))
    tokens = TOKEN.findall(strip(text))
    i, stmt = 0, []
    while i < len(tokens):
        t = tokens[i]
        if t == "}":  # the end of a namespace body
            stmt = []
            i += 1
        elif t == ";":
            names |= statement_names(stmt)
            stmt = []
            i += 1
        elif t == "(" and stmt and is_macro(stmt[-1]) and len(stmt) == 1:
            end = matching(tokens, i, "(", ")")
            nxt = tokens[end] if end < len(tokens) else ";"
            if nxt not in ("{", ";"):  # a macro call standing alone
                names |= statement_names(stmt + tokens[i:end])
                stmt = []
                i = end
            else:
                stmt += tokens[i:end]
                i = end
        elif t == "{":
            if stmt[:1] == ["namespace"] or stmt[:2] == ["extern", '""']:
                stmt = []
                i += 1
                continue
            names |= statement_names(stmt)
            end = matching(tokens, i, "{", "}")
            is_class = any(w in CLASS_KEYS for w in stmt)
            is_init = "=" in stmt or (stmt and re.match(r"\w", stmt[-1]) and "(" not in stmt)
            if is_class or is_init:
                stmt = stmt + ["{}"]
            else:
                stmt = []
            i = end
        else:
            stmt.append(t)
            i += 1
    return names


def main(paths):
    # A file-scope name of one source must not appear in another source of its
    # group at all: a local of the same name would shadow it (-Wshadow).
    groups = []  # (file-scope names, every word, members)
    for path in sorted(paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        names = file_scope_names(text)
        words = set(re.findall(r"[A-Za-z_]\w*", strip(text))) | names
        for taken, used, members in groups:
            if len(members) < GROUP_SIZE and not (taken & words) and not (names & used):
                taken |= names
                used |= words
                members.append(path)
                break
        else:
            groups.append((set(names), set(words), [path]))
    for index, (_, _, members) in enumerate(groups):
        for path in members:
            print(f"{path}={index}")


if __name__ == "__main__":
    main(sys.argv[1:])
