// Drives the robot's operator page in chromium through puppeteer-core:
//   node browser_test.js NODE_MODULES URL LOG CALL CHROMIUM PROFILE [SCREENSHOT]
// Exits 0 when every step holds, 1 when one does not, 3 when the browser
// cannot be started at all.
'use strict';
const path = require('path');
const [modules, url, logFile, call, chromium, profile, shot] = process.argv.slice(2);
const puppeteer = require(path.resolve(modules, 'puppeteer-core'));

function check(ok, what) {
    if (!ok) throw new Error(what);
    console.log('ok: ' + what);
}

async function main() {
    const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--no-first-run',
                  '--no-proxy-server', '--user-data-dir=' + profile];
    if (process.getuid() === 0) args.push('--no-sandbox');
    let browser;
    try {
        // Only these arguments: the browser is Debian's, and nothing of
        // puppeteer's own defaults fetches or downloads anything.
        browser = await puppeteer.launch({executablePath: chromium, ignoreDefaultArgs: true,
                                          args, pipe: true, timeout: 60000});
    } catch (e) {
        console.error('chromium cannot start: ' + e.message);
        process.exit(3);
    }
    try {
        const page = await browser.newPage();
        const blocked = [];
        page.on('console', m => { if (/Content Security Policy/.test(m.text())) blocked.push(m.text()); });
        page.on('requestfailed', r => blocked.push('failed: ' + r.url()));

        const first = await page.goto(url + '/', {waitUntil: 'load'});
        check(first.status() === 200, 'the form answers 200');
        check(await page.evaluate(() => document.documentElement.lang) === 'sv', 'the page is in Swedish');
        check(first.headers()['content-security-policy'].includes("default-src 'none'"),
              'the page sends its Content-Security-Policy');
        // What a screen reader is told of the form: the file field by its
        // label, with its help text, and the button by its text.
        const tree = JSON.stringify(await page.accessibility.snapshot());
        check(/"role":"button","name":"Loggfil"[^}]*"description":"Högst \d+ kB\."/.test(tree),
              'the file field is named "Loggfil" and described by its limit');
        check(tree.includes('"role":"button","name":"Skicka loggen"'), 'the button is named');
        const field = await page.$('input[type=file]');
        check(await field.evaluate(f => f.labels.length === 1 && f.labels[0].textContent === 'Loggfil'),
              'the file field has its label');
        check(await page.evaluate(() => getComputedStyle(document.body).fontFamily.includes('sans')),
              'the style sheet is applied');
        await field.uploadFile(logFile);
        const [answer] = await Promise.all([
            page.waitForNavigation({waitUntil: 'load'}),
            page.click('::-p-aria(Skicka loggen)'),
        ]);
        check(answer.status() === 200, 'the upload answers 200');
        const receipt = await page.$eval('main', m => m.innerText);
        check(receipt.includes('Loggen är mottagen'), 'the receipt says the log was received');
        const number = /Kvittonummer\s+(\d+)/.exec(receipt);
        check(number !== null, 'the receipt has a number');
        check(/Mottagen\s+\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC/.test(receipt), 'the receipt has the time');
        check(receipt.includes(call), 'the receipt names ' + call);
        check(receipt.includes('Godkänd för testen.'), 'the log is accepted');
        const status = await page.$eval('[role=status]', s => s.innerText);
        check(status.includes('Godkänd'), 'the verdict is announced as a status');
        if (shot) await page.screenshot({path: shot, fullPage: true});

        await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                           page.click('nav ::-p-aria(Mottagna loggar)')]);
        const rows = await page.$$eval('tbody tr', trs => trs.map(tr => tr.innerText));
        check(rows.length === 1 && rows[0].startsWith(call), call + ' is on "Mottagna loggar"');

        // The committee: the token typed into its field, sent by the form.
        const token = process.env.KVIST_ROBOT_TOKEN;
        await page.goto(url + '/kommitte', {waitUntil: 'load'});
        const tokenField = await page.$('input[type=password]');
        check(await tokenField.evaluate(f => f.labels[0].textContent === 'Token'), 'the token field has its label');
        await tokenField.type(token);
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                           page.click('::-p-aria(Logga in)')]);
        check(!page.url().includes(token), 'the token is not in the address');
        const cookies = await page.cookies();
        check(cookies.length === 1 && cookies[0].httpOnly && cookies[0].sameSite === 'Strict' &&
              !cookies[0].value.includes(token), 'signed in with a session cookie, not the token');
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                           page.click('::-p-aria(Kör kontrollen)')]);
        let text = await page.$eval('main', m => m.innerText);
        check(text.includes('Kontrollen är klar: 1 logg.'), 'the committee ran the check');
        await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                           page.click('::-p-aria(Publicera resultat.html)')]);
        text = await page.$eval('main', m => m.innerText);
        check(text.includes('resultat.html är publicerad.'), 'the committee published the results');
        check(!(await page.content()).includes(token), 'the token is on no page');
        const results = await page.goto(url + '/resultat.html', {waitUntil: 'load'});
        check(results.status() === 200 && (await page.content()).includes(call),
              'resultat.html is public and ranks ' + call);
        check(blocked.length === 0, 'nothing was blocked or failed: ' + blocked.join('; '));
        console.log('receipt ' + number[1]);
    } finally {
        await browser.close();
    }
}

main().catch(e => { console.error('FAIL: ' + e.message); process.exit(1); });
