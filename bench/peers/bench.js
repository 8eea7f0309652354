// Times decimal.js and break_infinity.js on the money operands written by operands.js (1000 pairs
// per size class), text in and text out like the game's own operations. One run is one round of
// run-comparison.sh. Prints JSON: {"<lib>/<op>/<class>": ns per operation}.
// Usage: node bench.js OPERANDS.json [--show]
'use strict';
const fs = require('fs');
const Decimal = require('decimal.js');
const breakInfinity = require('break_infinity.js');
const BreakDecimal = breakInfinity.default || breakInfinity;

const operands = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).classes;
const suffixes = ['K', 'M', 'B', 'T', 'aa', 'ab', 'ac', 'ad', 'ae', 'af', 'ag'];

// Exact for sums and products of these sizes. Quotients need ten significant digits, truncated:
// the game's window holds ten digits, and these quotients have at most three integer digits.
const Exact = Decimal.clone({ precision: 200 });
const Ten = Decimal.clone({ precision: 10, rounding: Decimal.ROUND_DOWN });
const exactPow10 = suffixes.map((_, i) => new Exact(10).pow(3 * (i + 1)));

function decimalFormat(text) {
  const d = new Exact(text);
  if (d.e < 3) return text;
  const k = Math.floor(d.e / 3);
  return d.toSD(3, Decimal.ROUND_DOWN).div(exactPow10[k - 1]).toFixed() + suffixes[k - 1];
}

function breakFormat(text) {
  const d = new BreakDecimal(text);
  if (d.exponent < 3) return text;
  const k = Math.floor(d.exponent / 3);
  const shift = d.exponent - 3 * k;
  const scale = Math.pow(10, 2 - shift);
  return String(Math.floor(d.mantissa * Math.pow(10, shift) * scale + 1e-9) / scale) + suffixes[k - 1];
}

const libraries = {
  'decimal.js': {
    add: (a, b) => new Exact(a).plus(b).toFixed(),
    sub: (a, b) => new Exact(a).minus(b).toFixed(),
    mul: (a, b) => new Exact(a).times(b).toFixed(),
    div: (a, b) => new Ten(a).div(b).toFixed(),
    fmt: (a) => decimalFormat(a),
  },
  'break_infinity.js': {
    add: (a, b) => new BreakDecimal(a).add(b).toString(),
    sub: (a, b) => new BreakDecimal(a).sub(b).toString(),
    mul: (a, b) => new BreakDecimal(a).mul(b).toString(),
    div: (a, b) => new BreakDecimal(a).div(b).toString(),
    fmt: (a) => breakFormat(a),
  },
};

let sink = 0;

// One batch is the operation on every pair of a class; ns per operation is the median over
// samples of at least 10 ms, after a warm-up that lets the JIT settle.
function medianNs(fn, pairs) {
  const batch = () => {
    for (const [a, b] of pairs) sink += fn(a, b).length;
  };
  for (let i = 0; i < 20; ++i) batch();
  let batches = 1;
  for (;;) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < batches; ++i) batch();
    if (Number(process.hrtime.bigint() - t0) > 10e6) break;
    batches *= 2;
  }
  const samples = [];
  for (let s = 0; s < 5; ++s) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < batches; ++i) batch();
    samples.push(Number(process.hrtime.bigint() - t0) / (batches * pairs.length));
  }
  samples.sort((x, y) => x - y);
  return samples[Math.floor(samples.length / 2)];
}

// --show prints each library's results for the first pair of each class instead of timing.
if (process.argv.includes('--show')) {
  for (const [name, ops] of Object.entries(libraries)) {
    for (const [op, fn] of Object.entries(ops)) {
      for (const c of operands) {
        const [a, b] = c.pairs[0];
        console.log(`${name} ${op} ${c.name}: ${fn(a, b)}`);
      }
    }
  }
  process.exit(0);
}

const results = {};
for (const [name, ops] of Object.entries(libraries)) {
  for (const [op, fn] of Object.entries(ops)) {
    for (const c of operands) results[`${name}/${op}/${c.name}`] = medianNs(fn, c.pairs);
  }
}
results.sink = sink % 7;
console.log(JSON.stringify(results, null, 1));
