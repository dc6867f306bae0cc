// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// The byte-level read check for WebAssembly, to the rules of exact_read.c.
// The library, linked alone and put through binaryen's
// `wasm-opt --instrument-memory`, calls an imported hook before every load
// and store of its code; this harness gives it a memory of two 64 KiB pages,
// writes each string into it itself, calls each function, and requires that
// the function
//   - returns the position the contract gives,
//   - reads every byte from its argument up to and including that position,
//   - reads no other byte and stores nothing.
// The strings, as exact_read.c has them:
//   - every string over {0x00, 0x09, 0x20, 'a'} of up to MAX_LENGTH bytes
//     (default 10), then a zero byte, and every byte value 0x01-0xff at
//     positions 0 to 15 of a run that the function passes; each at every
//     alignment 0 to 15 in the middle of memory and at its start, and once
//     with the stopping byte as the last byte of memory, where a read past it
//     traps;
//   - the long windows: each stopping byte of exact_read.c's sets at every
//     position 0 to 255 of its runs, the run starting at each alignment 128
//     and 16 bytes before the boundary between the two pages, at address 0
//     (where a read before it traps), and ending on the last byte of memory.
// A wrong copy of broken_scans.c exports qv_broken_faulty(), which says
// where the copy commits its fault: those windows, and no others, must have
// an error, as exact_read_plugin.c requires of the windows its harness
// announces.
// It prints exact_read.c's summary line and the plugin's, for
// run_exact_read.sh to judge, and exits 1 if a result was wrong.
//
//   node wasm_exact_read.mjs INSTRUMENTED.wasm [MAX_LENGTH]
import { readFileSync } from 'node:fs';

const [file, maxArg] = process.argv.slice(2);
const maxLength = maxArg === undefined ? 10 : Number(maxArg);
const pageSize = 65536;
const memory = new WebAssembly.Memory({ initial: 2, maximum: 2 });
const bytes = new Uint8Array(memory.buffer);
const end = bytes.length;

// The stack pointer's first value: wasm-ld's __stack_pointer, the module's
// first global, set by an i32.const.  Code built without optimisation keeps
// its locals in a frame just below it; accesses there are the function's
// own, as the plugin leaves out a function's frame, and the windows lie
// below it.
const binary = new Uint8Array(readFileSync(file));
function stackTop() {
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; shift < 35; shift += 7) {
      const b = binary[at++];
      value += (b & 0x7f) * 2 ** shift;
      if (!(b & 0x80)) break;
    }
    return value;
  };
  while (at < binary.length) {
    const id = binary[at++];
    const size = leb();
    const next = at + size;
    if (id === 6 && leb() > 0 && binary[at] === 0x7f && binary[at + 2] === 0x41) {
      at += 3;
      return leb();
    }
    at = next;
  }
  return undefined;
}
const frameTop = stackTop();
const frameReach = 256;

const inFrame = (address) => frameTop !== undefined && address < frameTop && address >= frameTop - frameReach;

// Each load's address and width, as the hook sees them.
const log = new Float64Array(2 * 4096);
let logged = 0;
let stores = 0;
const identity = (id, value) => value;
const env = {
  memory,
  load_ptr(id, size, offset, address) {
    if (inFrame((address >>> 0) + offset)) return address;
    if (logged < log.length) {
      log[logged] = (address >>> 0) + offset;
      log[logged + 1] = size;
    }
    logged += 2;
    return address;
  },
  store_ptr(id, size, offset, address) {
    if (!inFrame((address >>> 0) + offset)) ++stores;
    return address;
  },
  load_val_i32: identity, load_val_i64: identity, load_val_f32: identity, load_val_f64: identity,
  store_val_i32: identity, store_val_i64: identity, store_val_f32: identity, store_val_f64: identity,
  // A read outside the module, for broken_scans.c's QV_BROKEN_STOP_UNREAD:
  // the byte as a signed char.
  qv_broken_outside_byte: (address) => (bytes[address >>> 0] << 24) >> 24,
};
const module = new WebAssembly.Module(binary);
const { exports } = new WebAssembly.Instance(module, { env });

const isBlank = (b) => b === 0x09 || b === 0x20;
// The long windows' stopping bytes and runs: exact_read.c says why these.
const functions = [
  {
    name: 'velkns_qv_find_non_white', which: 0, call: exports.velkns_qv_find_non_white, stops: (b) => !isBlank(b),
    pass: 0x20, longStops: [0x00, 0x08, 0x0a, 0x1f, 0x21, 0x80, 0xff], run: [0x20, 0x09, 0x20],
  },
  {
    name: 'velkns_qv_find_white', which: 1, call: exports.velkns_qv_find_white, stops: (b) => b === 0 || isBlank(b),
    pass: 0x61, longStops: [0x00, 0x09, 0x20], run: [0x61, 0x01, 0x80, 0x1f, 0xff, 0x0a, 0x21],
  },
];
const longLength = 256;

let windows = 0;
let wrong = 0;
let errors = 0;
let outsideReads = 0;
let unreadBytes = 0;
let storing = 0;
let reports = 0;
let announced = 0;
let differing = 0;
const faultyIn = exports.qv_broken_faulty;
const seen = new Uint8Array(4096);

function report(f, at, stop, what) {
  if (++reports <= 20) {
    const window = bytes.subarray(at, at + stop + 1);
    const hex = Array.from(window, (b) => b.toString(16).padStart(2, '0')).join(' ');
    console.log(`FAILED: ${f.name} at ${at} (address mod 16 = ${at % 16}) on [${hex}]: ${what}`);
  }
}

// One call at address at, whose stopping byte is at at + stop.
function check(f, at, stop) {
  ++windows;
  const faulty = faultyIn !== undefined && faultyIn(f.which, at, stop) !== 0;
  announced += faulty;
  logged = 0;
  stores = 0;
  let got;
  try {
    got = f.call(at) >>> 0;
  } catch (e) {
    ++wrong;
    report(f, at, stop, `trapped (${e.message})`);
    return;
  }
  if (got !== at + stop) {
    ++wrong;
    report(f, at, stop, `returned ${got - at}, not ${stop}`);
  }
  const size = stop + 1;
  const stored = stores !== 0;
  let beyond = logged > log.length;
  seen.fill(0, 0, size);
  for (let i = 0; i < logged && i < log.length; i += 2) {
    for (let k = 0; k < log[i + 1]; ++k) {
      const x = log[i] + k - at;
      if (x < 0 || x >= size) beyond = true;
      else seen[x] = 1;
    }
  }
  let missing = 0;
  for (let x = 0; x < size; ++x) missing += 1 - seen[x];
  // Counted as the plugin counts them.
  outsideReads += beyond;
  storing += stored;
  unreadBytes += missing;
  if (faulty !== (stored || beyond || missing !== 0)) {
    ++differing;
    if (faulty) report(f, at, stop, 'no fault found where the wrong copy commits one');
  }
  if (!stored && !beyond && !missing) return;
  ++errors;
  if (stored) report(f, at, stop, `${stores} stores`);
  else if (beyond) report(f, at, stop, logged > log.length ? `${logged / 2} loads` : 'read outside the window');
  else report(f, at, stop, `${missing} bytes of the window left unread`);
}

// One string (without its terminating zero byte) at address at.
function checkString(f, string, at) {
  let stop = 0;
  while (stop < string.length && !f.stops(string[stop])) ++stop;
  bytes.set(string, at);
  if (at + string.length < end) bytes[at + string.length] = 0;
  check(f, at, stop);
}

// Every placement of one string: all alignments in the middle of memory and
// at its start, and its stopping byte on the last byte of memory.
function everywhere(f, string) {
  for (let align = 0; align < 16; ++align) {
    checkString(f, string, 4096 + align);
    checkString(f, string, align);
  }
  let stop = 0;
  while (stop < string.length && !f.stops(string[stop])) ++stop;
  if (stop < string.length) checkString(f, string.subarray(0, stop + 1), end - stop - 1);
  else checkString(f, string, end - string.length - 1);
}

function fillRun(f, at, n) {
  for (let i = 0; i < n; ++i) bytes[at + i] = f.run[i % f.run.length];
}

// Each long stopping byte at each position of a run from at.
function positions(f, at) {
  fillRun(f, at, longLength);
  for (const stopByte of f.longStops) {
    for (let pos = 0; pos < longLength; ++pos) {
      const passed = bytes[at + pos];
      bytes[at + pos] = stopByte;
      check(f, at, pos);
      bytes[at + pos] = passed;
    }
  }
}

// Where the windows lie (and the bytes around them that a wrong copy reads):
// none may lie in the frame.
const regions = [[0, 512], [4096, 4096 + 64], [pageSize - 128, pageSize + 512], [end - 512, end]];
if (frameTop !== undefined && regions.some(([lo, hi]) => frameTop > lo && frameTop - frameReach < hi)) {
  console.log(`exact_read: the stack frame below ${frameTop} lies where the windows go`);
  process.exit(1);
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
for (const f of functions) {
  for (let align = 0; align < 16; ++align) {
    positions(f, pageSize - 128 + align);
    positions(f, pageSize - 16 + align);
  }
  positions(f, 0);
  for (const stopByte of f.longStops) {
    for (let pos = 0; pos < longLength; ++pos) {
      const at = end - 1 - pos;
      fillRun(f, at, pos);
      bytes[end - 1] = stopByte;
      check(f, at, pos);
    }
  }
}
console.log(`exact_read: ${windows} windows run, ${wrong} wrong results, ${announced} faulty by design`);
console.log(`exact_read: ${windows} windows checked, ${errors} errors (${outsideReads} with reads outside, `
  + `${unreadBytes} bytes unread, ${storing} with stores, 0 accesses with no window open; `
  + `${announced} windows announced faulty, ${differing} found otherwise) on wasm32`);
process.exitCode = wrong === 0 ? 0 : 1;
