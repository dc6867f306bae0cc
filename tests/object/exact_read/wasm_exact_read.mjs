// SPDX-License-Identifier: MIT
// The byte-level read check for WebAssembly.  The library, linked alone and
// put through binaryen's `wasm-opt --instrument-memory`, calls an imported
// hook before every load and store of its code; this runner gives it a
// memory, writes each string into it itself, calls each function, and
// requires that the function
//   - returns the position the contract gives,
//   - reads every byte from its argument up to and including that position,
//   - reads no other byte and stores nothing.
// The strings: every string over {0x00, 0x09, 0x20, 'a'} of up to MAX_LENGTH
// bytes (default 10), then a zero byte, and every byte value 0x01-0xff at
// positions 0 to 15 of a run that the function passes; each at every
// alignment 0 to 15 in the middle of memory and at its start, and once with
// the stopping byte as the last byte of memory, where a read past it traps.
//
//   node wasm_exact_read.mjs INSTRUMENTED.wasm [MAX_LENGTH]
import { readFileSync } from 'node:fs';

const [file, maxArg] = process.argv.slice(2);
const maxLength = maxArg === undefined ? 10 : Number(maxArg);
const pages = 2;
const memory = new WebAssembly.Memory({ initial: pages, maximum: pages });
const bytes = new Uint8Array(memory.buffer);
const end = bytes.length;

// Each load's address and width, as the hook sees them.
const log = new Float64Array(2 * 4096);
let logged = 0;
let stores = 0;
const identity = (id, value) => value;
const env = {
  memory,
  load_ptr(id, size, offset, address) {
    if (logged < log.length) {
      log[logged] = (address >>> 0) + offset;
      log[logged + 1] = size;
    }
    logged += 2;
    return address;
  },
  store_ptr(id, size, offset, address) {
    ++stores;
    return address;
  },
  load_val_i32: identity, load_val_i64: identity, load_val_f32: identity, load_val_f64: identity,
  store_val_i32: identity, store_val_i64: identity, store_val_f32: identity, store_val_f64: identity,
};
const module = new WebAssembly.Module(readFileSync(file));
const { exports } = new WebAssembly.Instance(module, { env });

const isBlank = (b) => b === 0x09 || b === 0x20;
const functions = [
  { name: 'velkns_qv_find_non_white', call: exports.velkns_qv_find_non_white, stops: (b) => !isBlank(b), pass: 0x20 },
  { name: 'velkns_qv_find_white', call: exports.velkns_qv_find_white, stops: (b) => b === 0 || isBlank(b), pass: 0x61 },
];

let windows = 0;
let errors = 0;
const seen = new Uint8Array(4096);

function report(f, at, string, what) {
  ++errors;
  if (errors <= 20) {
    const hex = Array.from(string, (b) => b.toString(16).padStart(2, '0')).join(' ');
    console.log(`FAILED: ${f.name} at ${at} (address mod 16 = ${at % 16}) on [${hex}] 00: ${what}`);
  }
}

// One call on string (without its terminating zero byte) placed at address at.
function check(f, string, at) {
  let stop = 0;
  while (stop < string.length && !f.stops(string[stop])) ++stop;
  bytes.set(string, at);
  if (at + string.length < end) bytes[at + string.length] = 0;
  ++windows;
  logged = 0;
  stores = 0;
  let got;
  try {
    got = f.call(at) >>> 0;
  } catch (e) {
    report(f, at, string, `trapped (${e.message})`);
    return;
  }
  if (got !== at + stop) report(f, at, string, `returned ${got - at}, not ${stop}`);
  if (stores !== 0) report(f, at, string, `${stores} stores`);
  if (logged > log.length) {
    report(f, at, string, `${logged / 2} loads`);
    return;
  }
  const size = stop + 1;
  seen.fill(0, 0, size);
  for (let i = 0; i < logged; i += 2) {
    for (let k = 0; k < log[i + 1]; ++k) {
      const x = log[i] + k - at;
      if (x < 0 || x >= size) {
        report(f, at, string, `read byte ${x} of the window [0, ${stop}]`);
        return;
      }
      seen[x] = 1;
    }
  }
  const unread = seen.subarray(0, size).indexOf(0);
  if (unread >= 0) report(f, at, string, `byte ${unread} of the window [0, ${stop}] not read`);
}

// Every placement of one string: all alignments in the middle of memory and
// at its start, and its stopping byte on the last byte of memory.
function everywhere(f, string) {
  for (let align = 0; align < 16; ++align) {
    check(f, string, 4096 + align);
    check(f, string, align);
  }
  let stop = 0;
  while (stop < string.length && !f.stops(string[stop])) ++stop;
  if (stop < string.length) check(f, string.subarray(0, stop + 1), end - stop - 1);
  else check(f, string, end - string.length - 1);
}

const alphabet = [0x00, 0x09, 0x20, 0x61];
for (const f of functions) {
  for (let length = 0; length <= maxLength; ++length) {
    const string = new Uint8Array(length);
    const digits = new Array(length).fill(0);
    for (;;) {
      for (let i = 0; i < length; ++i) string[i] = alphabet[digits[i]];
      everywhere(f, string);
      let i = 0;
      while (i < length && ++digits[i] === alphabet.length) digits[i++] = 0;
      if (i === length) break;
    }
  }
  for (let value = 1; value <= 0xff; ++value) {
    for (let position = 0; position < 16; ++position) {
      const string = new Uint8Array(16).fill(f.pass);
      string[position] = value;
      everywhere(f, string);
    }
  }
}
console.log(`exact reads: ${windows} windows checked, ${errors} errors`);
process.exitCode = errors === 0 && windows > 0 ? 0 : 1;
