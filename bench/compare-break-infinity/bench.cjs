// The same operations as tools/metro-bigbench over the same operand file, in break_infinity.js.
// Prints "op operations-per-second" per line.
'use strict';
const fs = require('fs');
const path = require('path');
const Decimal = require(path.join(__dirname, 'node_modules', 'break_infinity.js'));

function amount(low, high) {
  // high * 10^16 + low, written out as digits
  const text = high === '0' ? low : high + low.padStart(16, '0');
  return new Decimal(text);
}

const ops = fs.readFileSync(process.argv[2], 'utf8').trim().split('\n').map((line) => {
  const [al, ah, bl, bh, m] = line.trim().split(/\s+/);
  return { a: amount(al, ah), b: amount(bl, bh), m: parseFloat(m) };
});

let sink = 0;
function measure(body, seconds = 0.5) {
  // warm up so the timed loop runs optimised code
  for (let r = 0; r < 20; r++) for (const o of ops) body(o);
  let done = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0;
  do {
    for (const o of ops) body(o);
    done += ops.length;
    elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  } while (elapsed < seconds);
  return done / elapsed;
}

const results = [
  ['add', measure((o) => { sink += o.a.add(o.b).exponent; })],
  ['subtract', measure((o) => { sink += o.a.sub(o.b).exponent; })],
  ['compare', measure((o) => { sink += o.a.cmp(o.b); })],
  ['multiply', measure((o) => { sink += o.a.mul(o.m).exponent; })],
  ['format', measure((o) => { sink += o.a.toString().length; })],
];
for (const [op, rate] of results) console.log(`${op} ${Math.round(rate)}`);
if (sink === 0.5) console.error('');  // keeps the sink alive
