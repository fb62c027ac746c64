// The list of shared plays: the search box filters the shown plays as the coach types (the
// form still searches on the server without scripts); a picture not made yet leaves no
// broken image behind.

const search = document.getElementById('search');

function filter() {
  const words = search.value.toLowerCase().split(/\s+/).filter(Boolean);
  let shown = 0;
  for (const section of document.querySelectorAll('section.playbook')) {
    let inSection = 0;
    for (const link of section.querySelectorAll('li > a')) {
      const match = words.every((w) => link.dataset.name.includes(w));
      link.parentElement.hidden = !match;
      if (match) inSection++;
    }
    section.hidden = inSection === 0;
    section.querySelector('.count').textContent = String(inSection);
    shown += inSection;
  }
  const empty = document.querySelector('p.empty');
  if (empty && document.querySelector('section.playbook')) {
    empty.textContent = 'No plays match.';
    empty.hidden = shown > 0;
  }
}

if (search) {
  search.addEventListener('input', filter);
  // The search box narrows what is shown; only the PIN, or a list of more than one page,
  // needs the server.
  search.form.addEventListener('submit', (event) => {
    const team = document.getElementById('team');
    const onePage = !document.querySelector('nav.pages');
    if (onePage && team && team.value === (new URLSearchParams(location.search).get('team') ?? '')) {
      event.preventDefault();
      filter();
    }
  });
}

for (const thumb of document.querySelectorAll('img.thumb')) {
  const hide = () => { thumb.style.visibility = 'hidden'; };
  if (thumb.complete && thumb.naturalWidth === 0) hide();
  else thumb.addEventListener('error', hide);
}
