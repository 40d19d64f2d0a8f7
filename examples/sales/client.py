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


def token(text):
    data = text.encode()
    safe = all(32 < byte < 127 and byte != ord('%') for byte in data)
    if safe:
        return length_field(len(data)) + text
    encoded = urllib.parse.quote_from_bytes(data, safe='')
    return chr(ord('A') + len(str(len(encoded)))) + str(len(encoded)) + encoded


def count_field(count):
    return '10' if count == 0 else length_field(count)


def request_body(top, session):
    name = 'sales.js'
    entry = length_field(len(name)) + name
    body = 'M' + count_field(1) + length_field(len(entry)) + entry + 'P' + token(top)
    if session:
        body += 'Q' + token(session[0]) + token(session[1])
    return body


class Reader:
    """Reads the records of an answer."""

    def __init__(self, text):
        self.text = text
        self.at = 0
        self.containers = {}

    def take(self, count):
        part = self.text[self.at:self.at + count]
        if len(part) != count:
            raise ValueError('the answer ends early')
        self.at += count
        return part

    def number(self):
        size = int(self.take(1))
        return int(self.take(size)) if size > 0 else 0

    def count(self):
        return self.number()

    def token(self):
        kind = self.take(1)
        if '0' <= kind <= '9':
            return self.take(int(self.take(ord(kind) - ord('0'))))
        if 'A' <= kind <= 'J':
            text = self.take(int(self.take(ord(kind) - ord('A'))))
            return urllib.parse.unquote(text)
        raise ValueError('no text at %d' % (self.at - 1))

    def value(self):
        kind = self.text[self.at]
        if 'N' <= kind <= 'Z':
            self.at += 1
            return int(self.take(ord(kind) - ord('N')))
        if 'a' <= kind <= 'z':
            self.at += 1
            return float(self.take(ord(kind) - ord('a')))
        text = self.token()
        if text.startswith(('^A', '^H')) and text in self.containers:
            return self.containers.pop(text)
        return text

    def records(self):
        while self.at < len(self.text):
            letter = self.take(1)
            if letter == '\n':
                continue
            if letter == 's':
                yield 'value', self.token(), self.value()
            elif letter in 'AH':
                count = self.count()
                name = self.token()
                if letter == 'A':
                    content = [self.value() for _ in range(count)]
                else:
                    content = {}
                    for _ in range(count):
                        key = self.token()
                        content[key] = self.value()
                if name.startswith(('^A', '^H')):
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


def call(url, top, session, body=None):
    body = body if body is not None else request_body(top, session)
    print('\n>>> %s' % (top or 'a first request without a token'))
    print('    request: %s' % body)
    answer = urllib.request.urlopen(url, body.encode(), timeout=10).read().decode()
    print('    answer:  %s' % answer)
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
    sales = [('north', 'green tea', 12), ('south', 'coffee', 30), ('north', 'cake', 5),
             ('east', 'tea "special"', 7)]
    for number, (region, item, amount) in enumerate(sales, 1):
        top = 'record(%r, %r, %d)' % (region, item, amount)
        values, session, error = call(url, top, session)
        expect('the id of sale %d' % number, values.get('id'), number)
        expect('the error of sale %d' % number, error, None)

    values, session, _ = call(url, 'list()', session)
    expect('the sales', values.get('sales'),
           [['east', '4', 'tea "special"', 7], ['north', '1', 'green tea', 12],
            ['north', '3', 'cake', 5], ['south', '2', 'coffee', 30]])
    values, session, _ = call(url, 'byRegion()', session)
    expect('the totals', values.get('totals'),
           {'east': [1, 7, 7], 'north': [2, 17, 12], 'south': [1, 30, 30]})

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
