// Renders LaTeX texts with KaTeX, all in one run, and reports every text KaTeX rejects.
// Usage: node katex-check.js <file.json>, where the file holds
//   {"render": [texts that must render], "reject": [texts that must fail],
//    "lines": [{"text": a text, "lines": the lines it must show}]}
// The texts to reject prove that a broken set-up cannot pass. Every text that misbehaves is
// reported on a line "REJECTED <index> <text as JSON>" (or "ACCEPTED <index> ..." for a text to
// reject, "LINES <index> ..." for a text of "lines"), followed by KaTeX's message or the lines
// it showed. Exit code 0 when every text behaved as expected, 1 when one did not, 2 when the
// input or KaTeX itself is missing.
//
// The texts of "lines" are read as LaTeX reads them: a bare line break in display math does
// nothing there. Their lines are the most rows of one table in KaTeX's MathML (at least one),
// which counts the rows of an "aligned" or "gathered" block inside "equation"; a text with a
// matrix in it counts the matrix's rows too.
'use strict';

const fs = require('fs');

function fail(message) {
    process.stderr.write(message + '\n');
    process.exit(2);
}

if (process.argv.length !== 3)
    fail('usage: node katex-check.js <file.json>');

let katex;
try {
    katex = require('katex');
} catch (error) {
    fail('KaTeX is not installed: run "npm ci" in ' + __dirname + ' (' + error.message + ')');
}

let input;
try {
    input = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
} catch (error) {
    fail('cannot read ' + process.argv[2] + ': ' + error.message);
}
const render = Array.isArray(input.render) ? input.render : [];
const reject = Array.isArray(input.reject) ? input.reject : [];
const lines = Array.isArray(input.lines) ? input.lines : [];

function tryRender(text) {
    try {
        katex.renderToString(text, {throwOnError: true, displayMode: true, strict: 'ignore'});
        return null;
    } catch (error) {
        return error.message;
    }
}

// LaTeX's own rule for line breaks, KaTeX's defaults for everything else.
function latexStrictness(code) {
    return code === 'newLineInDisplayMode' ? 'error' : 'ignore';
}

function linesShown(text) {
    const mathml = katex.renderToString(text, {throwOnError: true, displayMode: true,
                                               strict: latexStrictness, output: 'mathml'});
    const rows = [];
    let most = 1;
    for (const tag of mathml.matchAll(/<(\/?)(mtable|mtr)\b/g)) {
        if (tag[2] === 'mtable' && tag[1] === '')
            rows.push(0);
        else if (tag[2] === 'mtable')
            most = Math.max(most, rows.pop() || 0);
        else if (tag[1] === '' && rows.length > 0)
            ++rows[rows.length - 1];
    }
    return most;
}

let failures = 0;
render.forEach((text, index) => {
    const error = tryRender(text);
    if (error !== null) {
        ++failures;
        process.stdout.write('REJECTED ' + index + ' ' + JSON.stringify(text) + '\n    ' + error +
                             '\n');
    }
});
reject.forEach((text, index) => {
    if (tryRender(text) === null) {
        ++failures;
        process.stdout.write('ACCEPTED ' + index + ' ' + JSON.stringify(text) +
                             '\n    a text that must be rejected rendered\n');
    }
});
lines.forEach((entry, index) => {
    const text = entry && typeof entry.text === 'string' ? entry.text : '';
    let shown;
    try {
        shown = linesShown(text);
    } catch (error) {
        shown = error.message;
    }
    if (shown !== (entry && entry.lines)) {
        ++failures;
        process.stdout.write('LINES ' + index + ' ' + JSON.stringify(text) + '\n    ' +
                             (typeof shown === 'number' ? shown + ' lines shown' : shown) + '\n');
    }
});
process.stdout.write('KaTeX ' + katex.version + ': ' + render.length + ' rendered, ' +
                     reject.length + ' controls, ' + failures + ' failed, ' + lines.length +
                     ' line counts\n');
process.exit(failures === 0 ? 0 : 1);
