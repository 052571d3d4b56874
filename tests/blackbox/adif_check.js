// Reads an ADIF file with adif-parser-ts and compares it, record by record
// and field by field, with the QSO lines of the Cabrillo log it was written
// from. The log is read here on its own, by its columns; the ADIF file as
// bytes, so that the reader's field lengths count bytes as the file states
// them, and each value is then read as UTF-8.
//   node adif_check.js NODE_MODULES LOG ADI LEFT_OUT
'use strict';
const fs = require('fs');
const path = require('path');
const [modules, logFile, adiFile, leftOutArg] = process.argv.slice(2);
const { AdifParser } = require(path.join(modules, 'adif-parser-ts'));

function fail(message) {
    console.error('FAIL: ' + message);
    process.exit(1);
}

// --- the log: Windows-1252 text, CR LF
const log = fs.readFileSync(logFile, 'latin1').split(/\r?\n/);
if (log.length && log[log.length - 1] === '') log.pop();
const col = (line, first, len) => line.substr(first - 1, len).trim();
let contest = '';
for (const line of log.slice(1, 15))
    if (line.startsWith('CONTEST:')) contest = line.substr(9).trim();
const expected = [];
const seen = { '40m': new Set(), '80m': new Set() };
let qsoLines = 0;
for (const line of log) {
    if (!line.startsWith('QSO:')) continue;
    ++qsoLines;
    const band = col(line, 5, 6).startsWith('7') ? '40m' : '80m';
    const call = col(line, 61, 13);
    const key = call.substr(0, 10);
    if (!call || seen[band].has(key)) continue;
    seen[band].add(key);
    const mode = col(line, 12, 2);
    const date = col(line, 15, 10);
    const r = {
        call,
        qso_date: date.replace(/-/g, ''),
        time_on: col(line, 26, 4),
        band,
        freq: (Number(col(line, 5, 6)) / 1000).toFixed(3),
        mode: mode === 'PH' ? 'SSB' : mode,
        rst_sent: col(line, 45, 3),
        rst_rcvd: col(line, 75, 3),
        stx: col(line, 50, 3),
        srx: col(line, 80, 3),
        gridsquare: col(line, 84, 6),
        my_gridsquare: col(line, 54, 6),
        station_callsign: col(line, 31, 13),
    };
    if (contest) r.contest_id = contest;
    for (const k of Object.keys(r)) if (r[k] === '') delete r[k];
    expected.push(r);
}

// --- the ADIF file, through the reader
const bytes = fs.readFileSync(adiFile);
const parsed = AdifParser.parseAdi(bytes.toString('latin1'));
const utf8 = (v) => Buffer.from(v, 'latin1').toString('utf8');
const h = parsed.header || fail('no header');
if (h.adif_ver !== '3.1.4') fail('ADIF_VER is ' + h.adif_ver);
if (h.programid !== 'Kvistlogg') fail('PROGRAMID is ' + h.programid);
if (!/^\d+\.\d+$/.test(h.programversion || '')) fail('PROGRAMVERSION is ' + h.programversion);
if (!/^\d{8} \d{6}$/.test(h.created_timestamp || ''))
    fail('CREATED_TIMESTAMP is ' + h.created_timestamp);
const records = (parsed.records || []).map((r) => {
    const out = {};
    for (const [k, v] of Object.entries(r)) out[k] = utf8(v);
    return out;
});
if (records.length !== expected.length)
    fail(`${records.length} records, the log has ${expected.length} QSOs to write`);
records.forEach((got, i) => {
    const want = expected[i];
    const keys = new Set([...Object.keys(got), ...Object.keys(want)]);
    for (const k of keys)
        if (got[k] !== want[k])
            fail(`record ${i + 1} (${want.call}): ${k} is '${got[k]}', the log says '${want[k]}'`);
});
const leftOut = log.filter((l) => l.trim() !== '' && !/^[A-Z0-9-]+:/.test(l)).length +
    (qsoLines - expected.length);
if (leftOutArg !== undefined && Number(leftOutArg) !== leftOut)
    fail(`the log has ${leftOut} lines to leave out, the test expects ${leftOutArg}`);
console.log(`PASS: ${records.length} records read back field for field, ${leftOut} lines left out`);
