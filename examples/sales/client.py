#!/usr/bin/env python3
"""A front end for sales.js: sends real HTTP requests to morv behind a web server, passes the
session token along, shows every request and answer raw and decoded, and checks the answers.

    client.py http://127.0.0.1:PORT/morv

Exits with 1 when an answer is not what it should be.
"""
import sys
import urllib.parse
import urllib.request


# Fields of the front-end link.

def length_field(length):
    digits = str(length)
    return chr(ord('0') + len(digits)) + digits


# The bytes that a token may hold as they are.
PLAIN = frozenset(b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz;,/?:@&=+$-_.*'()#")


def token(text):
    """The plain form when every byte is in the plain set, else the encoded form."""
    data = text.encode()
    if all(byte in PLAIN for byte in data):
        return length_field(len(data)) + text
    encoded = ''.join(chr(byte) if byte in PLAIN else '%%%02X' % byte for byte in data)
    digits = str(len(encoded))
    return chr(ord('A') + len(digits)) + digits + encoded


def count_field(count):
    return '10' if count == 0 else length_field(count)


def variables_record(strings, integers):
    """An S record of String globals and an I record of Integer globals."""
    body = ''
    for letter, values in (('S', strings), ('I', integers)):
        if not values:
            continue
        entries = ''
        for name, value in values.items():
            if letter == 'S':
                entries += token(name) + token(value)
            else:
                # A count character and at most ten characters, the sign included.
                entries += token(name) + chr(ord('0') + len(str(value))) + str(value)
        body += letter + count_field(len(values)) + length_field(len(entries.encode())) + entries
    return body


def request_body(top, session, strings=None, integers=None):
    """What a user typed travels as variables, which the TOP text names: written into the TOP
    text, it would be read as code."""
    name = 'sales.js'
    entry = length_field(len(name)) + name
    body = 'M' + count_field(1) + length_field(len(entry)) + entry + 'P' + token(top)
    if session:
        body += 'Q' + token(session[0]) + token(session[1])
    return body + variables_record(strings, integers)


class Reader:
    """Reads the records of an answer. Lengths count bytes, so it reads bytes."""

    def __init__(self, answer):
        self.answer = answer
        self.at = 0
        self.containers = {}

    def take(self, count):
        part = self.answer[self.at:self.at + count]
        if len(part) != count:
            raise ValueError('the answer ends early')
        self.at += count
        return part

    def letter(self):
        return chr(self.take(1)[0])

    def digits(self, count):
        return int(self.take(count)) if count > 0 else 0

    def count(self):
        return self.digits(ord(self.letter()) - ord('0'))

    def token_and_form(self):
        """A text, and whether it came in the plain form."""
        kind = self.letter()
        if '0' <= kind <= '=':
            return self.take(self.digits(ord(kind) - ord('0'))).decode(), True
        if 'A' <= kind <= 'M':
            text = self.take(self.digits(ord(kind) - ord('A')))
            return urllib.parse.unquote_to_bytes(text).decode(), False
        raise ValueError('no text at %d' % (self.at - 1))

    def token(self):
        return self.token_and_form()[0]

    def value(self):
        kind = chr(self.answer[self.at])
        if 'N' <= kind <= '`':
            self.at += 1
            return int(self.take(ord(kind) - ord('N')))
        if 'a' <= kind <= 'z':
            self.at += 1
            return float(self.take(ord(kind) - ord('a')))
        text, plain = self.token_and_form()
        # Only a plain token names a container; the String '^A500001' comes encoded.
        if plain and text.startswith('^') and text in self.containers:
            return self.containers.pop(text)
        return text

    def records(self):
        while self.at < len(self.answer):
            letter = self.letter()
            if letter == '\n':
                continue
            if letter == 's':
                yield 'value', self.token(), self.value()
            elif letter in 'AH':
                count = self.count()
                name, plain = self.token_and_form()
                if letter == 'A':
                    content = [self.value() for _ in range(count)]
                else:
                    content = {}
                    for _ in range(count):
                        key = self.token()
                        content[key] = self.value()
                if plain and name.startswith('^'):
                    self.containers[name] = content
                else:
                    yield 'value', name, content
            elif letter == 'C':
                yield 'done', [self.count() for _ in range(4)], None
            elif letter == 'S':
                yield 'error', self.token(), self.token()
            elif letter == 'X':
                yield 'token', self.token(), self.token()
            else:
                raise ValueError('unknown record %r at %d' % (letter, self.at - 1))


def call(url, top, session, body=None, strings=None, integers=None):
    body = body if body is not None else request_body(top, session, strings, integers)
    print('\n>>> %s' % (top or 'a first request without a token'))
    print('    request: %s' % body)
    answer = urllib.request.urlopen(url, body.encode(), timeout=10).read()
    print('    answer:  %s' % answer.decode(errors='replace'))
    values, new_session, error = {}, None, None
    for kind, first, second in Reader(answer).records():
        if kind == 'value':
            values[first] = second
            print('      %s = %r' % (first, second))
        elif kind == 'done':
            print('      done')
        elif kind == 'error':
            error = (first, second)
            print('      error %s: %s' % (first, second))
        elif kind == 'token':
            new_session = (first, second)
            print('      next token: %s / %s' % (first, second))
    return values, new_session, error


def main(url):
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append('%s: %r, not %r' % (what, got, wanted))
            print('    WRONG: %s is %r, not %r' % (what, got, wanted))

    # The first token comes with the answer to a request that fails in its records.
    _, session, error = call(url, '', None, body='Z')
    expect('the error of the first request', error and error[0], '1750')
    # What users typed, quotes, backslashes and control characters included.
    sales = [('north', 'green tea', 12), ('south', 'coffee', 30), ('north', 'cake', 5),
             ('east', 'tea "special"', 7), ('west', "pen\\ink\t'2'", 3)]
    for number, (region, item, amount) in enumerate(sales, 1):
        values, session, error = call(url, 'record(region, item, amount)', session,
                                      strings={'region': region, 'item': item},
                                      integers={'amount': amount})
        expect('the id of sale %d' % number, values.get('id'), number)
        expect('the error of sale %d' % number, error, None)

    values, session, _ = call(url, 'list()', session)
    expect('the sales', values.get('sales'),
           [['east', '4', 'tea "special"', 7], ['north', '1', 'green tea', 12],
            ['north', '3', 'cake', 5], ['south', '2', 'coffee', 30],
            ['west', '5', "pen\\ink\t'2'", 3]])
    values, session, _ = call(url, 'byRegion()', session)
    expect('the totals', values.get('totals'),
           {'east': [1, 7, 7], 'north': [2, 17, 12], 'south': [1, 30, 30], 'west': [1, 3, 3]})

    # A request that returns no token, or an old one, is refused.
    _, refused, error = call(url, 'list()', None)
    expect('a request without its token', error and error[0], '1775')
    values, session, _ = call(url, 'reset()', session)
    expect('the lists left', values.get('left'), [])

    if failures:
        print('\n%d answers were wrong' % len(failures))
        return 1
    print('\nevery answer was right')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
