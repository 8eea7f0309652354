// Joins the rounds of run-comparison.sh into one table. Each round has the Google Benchmark JSON
// of bench/money (ours and GMP) and the Node peers' JSON. Per operation: the median over the
// rounds of ns per operation for each library, and the median over the rounds of the per-round
// ratio best peer / ours (so a round slowed by the shared machine slows both sides alike).
// Usage: node table.js DIR ROUNDS   (DIR/cpp-N.json and DIR/node-N.json, N = 1 .. ROUNDS)
'use strict';
const fs = require('fs');
const path = require('path');

const [dir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText);
const median = (values) => {
  const v = [...values].sort((x, y) => x - y);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const perRound = [];
for (let r = 1; r <= rounds; ++r) {
  const times = {};
  const cpp = JSON.parse(fs.readFileSync(path.join(dir, `cpp-${r}.json`), 'utf8'));
  for (const b of cpp.benchmarks) times[b.name] = 1e9 / b.items_per_second;
  Object.assign(times, JSON.parse(fs.readFileSync(path.join(dir, `node-${r}.json`), 'utf8')));
  perRound.push(times);
}

const peers = ['gmp', 'decimal.js', 'break_infinity.js'];
const keys = Object.keys(perRound[0]).filter((k) => k.startsWith('ours/')).map((k) => k.slice(5));
const fmt = (v) => (v < 100 ? v.toFixed(1) : v.toFixed(0));
const header = ['operation/digits', 'ours', 'GMP', 'decimal.js', 'break_infinity.js',
  'best peer / ours'];
const lines = [header];
for (const key of keys) {
  const ours = median(perRound.map((t) => t[`ours/${key}`]));
  const others = peers.map((p) => median(perRound.map((t) => t[`${p}/${key}`])));
  const ratio = median(perRound.map((t) =>
    Math.min(...peers.map((p) => t[`${p}/${key}`])) / t[`ours/${key}`]));
  lines.push([key, fmt(ours), ...others.map(fmt), `${ratio.toFixed(1)}x`]);
}
const widths = header.map((_, i) => Math.max(...lines.map((l) => l[i].length)));
const out = lines.map((l) => '| ' + l.map((c, i) => c.padStart(widths[i])).join(' | ') + ' |');
out.splice(1, 0, '|' + widths.map((w) => '-'.repeat(w + 1) + ':').join('|') + '|');
console.log(out.join('\n'));
