// What every page of the test peer shares: its address arguments, the page
// commands to the app, and the list of its arguments on the page.
var Mirvex = (function () {
  // The arguments of the page address: after "?", or (the payment page) right
  // after the base address, as in ".../h5token=T&productId=7".
  function args() {
    var href = location.href.split('#')[0];
    var q = href.indexOf('?');
    var query = q >= 0 ? href.substring(q + 1) : href.substring(Math.max(0, href.indexOf('token=')));
    var out = {};
    query.split('&').forEach(function (pair) {
      var eq = pair.indexOf('=');
      if (eq <= 0) return;
      try {
        out[pair.substring(0, eq)] = decodeURIComponent(pair.substring(eq + 1));
      } catch (e) {
        out[pair.substring(0, eq)] = pair.substring(eq + 1);
      }
    });
    return out;
  }
  // A page command: a navigation to the app's scheme, which the app takes instead of loading it.
  function command(path, params) {
    var q = Object.keys(params || {}).map(function (k) {
      return k + '=' + encodeURIComponent(params[k]);
    }).join('&');
    location.href = 'hybird://method/' + path + (q ? '?' + q : '');
  }
  // The arguments as a list; the login token is not shown.
  function listArgs(element, values) {
    Object.keys(values).forEach(function (k) {
      var row = document.createElement('li');
      row.textContent = k + ' = ' + (k === 'token' ? '***' : values[k]);
      element.appendChild(row);
    });
  }
  // A form request to the peer's API; the answer object, or null.
  function api(path, fields) {
    var body = Object.keys(fields).map(function (k) {
      return k + '=' + encodeURIComponent(fields[k]);
    }).join('&');
    return fetch(location.origin + path, {
      method: 'POST', headers: {'Content-Type': 'application/x-www-form-urlencoded'}, body: body
    }).then(function (r) { return r.json(); }, function () { return null; });
  }
  return {args: args, command: command, listArgs: listArgs, api: api};
})();
