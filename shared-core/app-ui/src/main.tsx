import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { LANGUAGE_STORAGE_KEY, pickLanguage } from './i18n/language';

const root = document.getElementById('root');
if (!root) throw new Error('The page has no #root element.');

const language = pickLanguage(localStorage.getItem(LANGUAGE_STORAGE_KEY), navigator.language);

createRoot(root).render(
  <StrictMode>
    <App language={language} />
  </StrictMode>,
);
