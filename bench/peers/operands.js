// Writes the money operands every peer times: for each size n (6, 18, 36 integer digits) 1000
// pairs, a with n digits and b with n - 2, and the same again with fractions (the ".f" classes: a
// with four decimals, b with three). A fixed seed, so every run and every peer gets the same pairs.
// Usage: node operands.js OUT.json
'use strict';
const fs = require('fs');

const PAIRS = 1000;
let state = 0x9e3779b9;
// mulberry32: small, fast, the same in every JavaScript engine.
function next() {
  state = (state + 0x6d2b79f5) | 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const digit = (from) => String(from + Math.floor(next() * (10 - from)));
function digits(count) {
  let s = digit(1);  // no leading zero: exactly `count` digits
  for (let i = 1; i < count; ++i) s += digit(0);
  return s;
}
function fraction(count) {
  let s = '';
  for (let i = 1; i < count; ++i) s += digit(0);
  return s + digit(1);  // no trailing zero: exactly `count` decimals
}

const classes = [];
for (const n of [6, 18, 36]) {
  for (const withFraction of [false, true]) {
    const pairs = [];
    for (let i = 0; i < PAIRS; ++i) {
      let a = digits(n), b = digits(n - 2);
      if (withFraction) {
        a += '.' + fraction(4);
        b += '.' + fraction(3);
      }
      pairs.push([a, b]);
    }
    classes.push({ name: withFraction ? `${n}.f` : `${n}`, pairs });
  }
}
fs.writeFileSync(process.argv[2], JSON.stringify({ classes }));
