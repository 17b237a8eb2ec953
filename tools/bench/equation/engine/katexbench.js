// Times KaTeX's renderToString on LaTeX texts, for pmkatexbench: one node run for all of them.
// Usage: node katexbench.js <consumers-folder> <file.json>, where the file holds a JSON array of
// LaTeX texts. Prints a JSON array with one entry per text: the median cost of one render in
// microseconds, or null with KaTeX's message when the text does not render. Exit code 2 when the
// input or KaTeX itself is missing.
'use strict';

const fs = require('fs');
const path = require('path');

function fail(message) {
    process.stderr.write(message + '\n');
    process.exit(2);
}

if (process.argv.length !== 4)
    fail('usage: node katexbench.js <consumers-folder> <file.json>');

let katex;
try {
    katex = require(path.join(process.argv[2], 'node_modules', 'katex'));
} catch (error) {
    fail('KaTeX is not installed: run "npm ci" in ' + process.argv[2] + ' (' + error.message + ')');
}

let texts;
try {
    texts = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
} catch (error) {
    fail('cannot read ' + process.argv[3] + ': ' + error.message);
}
if (!Array.isArray(texts))
    fail(process.argv[3] + ' holds no array of texts');

// As pmbench times a step: at least 15 runs and at least 10 ms, after a few untimed ones that
// let the compiler settle.
const minimumRuns = 15;
const minimumNanoseconds = 10n * 1000n * 1000n;
const warmUpRuns = 20;
const options = {throwOnError: true, displayMode: true, strict: 'ignore'};

function median(values) {
    values.sort((a, b) => a - b);
    const n = values.length;
    return n % 2 ? values[(n - 1) / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

function medianCost(text) {
    for (let i = 0; i < warmUpRuns; ++i)
        katex.renderToString(text, options);
    const costs = [];
    const start = process.hrtime.bigint();
    while (costs.length < minimumRuns || process.hrtime.bigint() - start < minimumNanoseconds) {
        const before = process.hrtime.bigint();
        katex.renderToString(text, options);
        costs.push(Number(process.hrtime.bigint() - before) / 1000);
    }
    return median(costs);
}

// Every text once before any is timed, as the engine's side warms its caches.
for (const text of texts) {
    try {
        katex.renderToString(String(text), options);
    } catch (error) {
        // reported below
    }
}

const results = texts.map((text) => {
    try {
        return {us: medianCost(String(text))};
    } catch (error) {
        return {us: null, error: error.message};
    }
});
process.stdout.write(JSON.stringify(results) + '\n');
