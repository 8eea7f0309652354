// Joins the Google Benchmark JSON of bench/money and the Node peers' JSON into one table of
// median ns per operation. Usage: node table.js cpp.json node.json
'use strict';
const fs = require('fs');

const [cppFile, nodeFile] = process.argv.slice(2);
const cpp = JSON.parse(fs.readFileSync(cppFile, 'utf8'));
const node = JSON.parse(fs.readFileSync(nodeFile, 'utf8'));

const medians = {};
for (const b of cpp.benchmarks) {
  if (b.aggregate_name === 'median') medians[b.run_name] = b.real_time;
  else if (!b.aggregate_name && medians[b.run_name] === undefined) medians[b.run_name] = b.real_time;
}
Object.assign(medians, node);

const peers = ['gmp', 'decimal.js', 'break_infinity.js'];
const rows = [];
for (const name of Object.keys(medians)) {
  if (!name.startsWith('ours/')) continue;
  const key = name.slice('ours/'.length);
  rows.push([key, medians[name], ...peers.map((p) => medians[`${p}/${key}`])]);
}

const fmt = (v) => (v === undefined ? '-' : v < 100 ? v.toFixed(1) : v.toFixed(0));
const header = ['operation/digits', 'ours', 'GMP', 'decimal.js', 'break_infinity.js', 'best peer / ours'];
const lines = [header];
for (const [key, ours, ...others] of rows) {
  const best = Math.min(...others.filter((v) => v !== undefined));
  lines.push([key, fmt(ours), ...others.map(fmt), `${(best / ours).toFixed(1)}x`]);
}
const widths = header.map((_, i) => Math.max(...lines.map((l) => l[i].length)));
const out = lines.map((l) => '| ' + l.map((c, i) => c.padStart(widths[i])).join(' | ') + ' |');
out.splice(1, 0, '|' + widths.map((w) => '-'.repeat(w + 1) + ':').join('|') + '|');
console.log(out.join('\n'));
